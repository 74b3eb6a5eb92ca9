#!/usr/bin/env python3
"""The row counting of tools/property_report.py on a hand-made table."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import property_report  # noqa: E402

TEXT = """
constexpr LRFlagRow<> kOtherRows[] = {{P_A, 1}};
constexpr LRFlagRow<> kRows[] = {
    {P_A, F_A},           {P_B, F_B, true},
    LR_VALUE_ROW(LRObject, P_C, VK_INT, width, E_X, true),
    {P_D, 1 << 3, {2, 3}},
};
constexpr LRFlagTable<> kFlags(kRows);
"""


class CountRowsTest(unittest.TestCase):
    def test_rows_of_every_shape_and_a_trailing_comma(self):
        self.assertEqual(property_report.count_rows(TEXT, "kRows"), 4)
        self.assertEqual(property_report.count_rows(TEXT, "kOtherRows"), 1)
        self.assertEqual(property_report.count_rows(TEXT, "kMissing"), 0)

    def test_a_table_names_its_rows(self):
        match = property_report.TABLE.search(TEXT)
        self.assertEqual((match.group(3), match.group(4)), ("kFlags", "kRows"))
        nested = property_report.TABLE.search("LRPropertyRows<LRValueRow<LRObject>> values{rows};")
        self.assertEqual(property_report.row_kind(nested.group(1), nested.group(2)), "value")


if __name__ == "__main__":
    unittest.main()
