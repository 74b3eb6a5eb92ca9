#!/usr/bin/env python3
"""The graph algorithms of tools/layer_report.py on small hand-made graphs."""

import itertools
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import layer_report  # noqa: E402


def upward(order, weight):
    place = {node: i for i, node in enumerate(order)}
    return sum(count for (a, b), count in weight.items() if place[a] < place[b])


class StronglyConnectedTest(unittest.TestCase):
    def test_components_largest_first(self):
        edges = {"a": ["b"], "b": ["c"], "c": ["a", "d"], "d": ["e"], "e": ["d"], "f": []}
        self.assertEqual(layer_report.strongly_connected("abcdef", edges),
                         [["a", "b", "c"], ["d", "e"], ["f"]])

    def test_a_long_chain_closed_at_its_end(self):
        nodes = list(range(5000))
        edges = {n: [n + 1] for n in nodes[:-1]}
        edges[nodes[-1]] = [0]
        self.assertEqual(len(layer_report.strongly_connected(nodes, edges)[0]), 5000)

    def test_a_single_node_is_a_cycle_only_with_its_own_edge(self):
        self.assertEqual(layer_report.largest_cycle(["a", "b"], {"a": ["b"]}), [])
        self.assertEqual(layer_report.largest_cycle(["a", "b"], {"a": ["b"], "b": ["b"]}), ["b"])


class LayerCycleTest(unittest.TestCase):
    def test_a_cycle_inside_a_layer_is_no_cycle_of_layers(self):
        layers = [("a",), ("b", "c"), ("d",)]
        weight = {("b", "c"): 3, ("c", "b"): 2, ("d", "b"): 1, ("b", "a"): 1}
        self.assertEqual(layer_report.layer_cycle(layers, weight), [])

    def test_an_include_back_down_closes_a_cycle_of_layers(self):
        layers = [("a",), ("b", "c"), ("d",)]
        weight = {("c", "b"): 1, ("d", "c"): 1, ("b", "d"): 1, ("c", "a"): 1}
        self.assertEqual(layer_report.layer_cycle(layers, weight), ["b/c", "d"])


class FewestUpwardTest(unittest.TestCase):
    def test_two_folders_take_the_lighter_direction_upward(self):
        self.assertEqual(layer_report.fewest_upward(["a", "b"], {("a", "b"): 5, ("b", "a"): 1}),
                         (1, ["b", "a"]))

    def test_an_acyclic_graph_has_an_order_without_upward_includes(self):
        weight = {("a", "b"): 2, ("b", "c"): 3, ("a", "c"): 1, ("d", "a"): 4}
        least, order = layer_report.fewest_upward(["a", "b", "c", "d"], weight)
        self.assertEqual((least, order), (0, ["c", "b", "a", "d"]))

    def test_the_least_of_every_order(self):
        nodes = list("abcdef")
        weight = {}
        for i, (a, b) in enumerate(itertools.permutations(nodes, 2)):
            if i % 3:
                weight[(a, b)] = (i * 7) % 11 + 1
        least, order = layer_report.fewest_upward(nodes, weight)
        self.assertEqual(sorted(order), nodes)
        self.assertEqual(upward(order, weight), least)
        self.assertEqual(least, min(upward(p, weight) for p in itertools.permutations(nodes)))


if __name__ == "__main__":
    unittest.main()
