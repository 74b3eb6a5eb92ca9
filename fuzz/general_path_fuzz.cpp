// libFuzzer entry point: the bytes choose a small program (recursion
// through one call site, arguments that are calls, a parameter the callee
// changes, numbers at the comparison tolerances, texts and arrays through
// parameters, the result and it, nested sends, three parameters and locals
// holding call results, functions returning text, command handlers,
// mutual recursion of a function and a command through a global, fib
// through a local, lengths of variables, nested arithmetic and mod, the
// number format, lines, items and words of a long text and a field at
// computed positions, far apart and after edits (of words, items, lines
// and characters, between far reads), text built into a
// variable from itself, number literals passed on under another number
// format, locals reached on some paths only, a parameter passed on and
// then changed), which runs twice with the interpreter's fast paths
// and once on the general path. What the program
// leaves in its output variable and the errors it records must be the same
// every time: any difference is a finding. Every program ends: recursion
// goes down a depth parameter, loops count to at most three.
// Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/ScriptStack.h"
#include "core/LRGlobals.h"
#include "script/LRCallGate.h"
#include "script/LRVariable.h"

namespace {

// The fuzzer's bytes as a stream of choices; past their end every choice
// is the first.
class Choices {
public:
    Choices(const uint8_t *bytes, size_t count) : data(bytes), size(count) {}
    unsigned pick(unsigned among) { return among <= 1 || at >= size ? 0 : data[at++] % among; }
    template <size_t N> const char *from(const char *const (&words)[N]) { return words[pick(N)]; }

private:
    const uint8_t *data;
    size_t size;
    size_t at = 0;
};

// Numbers at the edges: equal within the comparison's tolerance, apart by
// just more, huge, tiny, and texts that read as numbers or do not.
const char *const kNumbers[] = {
    "0", "1", "2", "-1", "7", "0.1", "0.2", "0.3", "2.5", "-0",
    "0.30000000000000004", "1.0000000000000002", "0.9999999999999999", "1e-15",
    "2.220446049250313e-15", "4.440892098500626e-16", "3e-15", "1e15", "1e16",
    "123456789012345678", "1e308", "1e-308", "1.5e300", "100000000000000.01",
};
const char *const kTexts[] = {"\"abc\"", "empty", "\"1e3\"", "\" 2 \"", "\"true\"", "\"x,y\"", "\"0.1\"", "\"\""};
const char *const kArithmetic[] = {"+", "-", "*", "/", "div", "mod"};
const char *const kComparisons[] = {"=", "<>", "<", ">", "<=", ">="};
const char *const kFormats[] = {"\"0.00\"", "\"0.######\"", "\"#.0\"", "\"00\""};
const char *const kChunks[] = {"line", "item", "word"};
// Edits of a long text between reads at far positions: some keep every
// element where it was or move them along, some add or join elements.
const char *const kChunkEdits[] = {"\"z\" & i", "empty", "\"p q\"", "quote", "\",\"", "return", "i"};
const char *const kEditParts[] = {"line", "item", "word", "char"};
const char *const kPrepositions[] = {"into", "after", "before"};
// Fields designated by literal names, numbers and ordinals, and changes to
// what designates them, made between two reads of one reference.
const char *const kFieldRefs[] = {
    "field \"oa\"", "field oa", "field 3", "field \"3\"", "last field", "second field",
    "field \"ob\" of this card", "field \"oa\" of me", "field 2 of card 1",
};
const char *const kFieldChanges[] = {
    "set the name of field \"oa\" to \"ob\"", "set the name of field 2 to \"3\"",
    "set the name of last field to \"oa\"", "set the layer of field \"ob\" to 1",
    "set the layer of last field to 2", "delete field \"oa\"", "create field \"oa\"\n    put empty into it",
    "delete field 2\n    create field \"oa\"\n    put empty into it", "put i into field \"ob\"",
    "put empty into x",
};

// Where an expression is written: the names it may read and how a call
// made there goes down (the depth it passes).
struct Scope {
    const char *const *names;
    unsigned nameCount;
    const char *depth; // the depth argument of a recursive call
    bool inRun;        // it, the result and the run's variables are there
};

class Generator {
public:
    explicit Generator(Choices &c) : choices(c) {}

    std::string expression(const Scope &s, unsigned level)
    {
        unsigned kinds = level >= 3 ? 3 : 21;
        switch (choices.pick(kinds)) {
        case 0: return choices.from(kNumbers);
        case 1: return s.names[choices.pick(s.nameCount)];
        case 2: return choices.from(kTexts);
        case 3: return "(" + expression(s, level + 1) + " " + choices.from(kArithmetic) + " " + expression(s, level + 1) + ")";
        case 4: return "(" + expression(s, level + 1) + (choices.pick(2) ? " & " : " && ") + expression(s, level + 1) + ")";
        case 5: return "(" + expression(s, level + 1) + " " + choices.from(kComparisons) + " " + expression(s, level + 1) + ")";
        case 6: return "f(" + expression(s, level + 1) + ", " + depth(s) + ")";
        case 7: return "g(" + expression(s, level + 1) + ", " + expression(s, level + 1) + ", " + depth(s) + ")";
        case 8: return "tol(" + expression(s, level + 1) + ")";
        case 9: return s.inRun ? "bump(v)" : "passer(" + expression(s, level + 1) + ")";
        case 10: return s.inRun ? (choices.pick(2) ? "it" : "the result") : std::string(choices.from(kNumbers));
        case 11: return s.inRun ? "arrSum(arr)" : std::string(choices.from(kTexts));
        case 12: return "passer(" + expression(s, level + 1) + ")";
        case 13: return "(" + expression(s, level + 1) + " is " + expression(s, level + 1) + ")";
        case 14: return "t3(" + expression(s, level + 1) + ", " + expression(s, level + 1) + ", " + depth(s) + ")";
        case 15: return "lab(" + expression(s, level + 1) + ", " + expression(s, level + 1) + ")";
        case 16: return "mutF(" + expression(s, level + 1) + ", " + depth(s) + ")";
        case 17: return "fl(" + expression(s, level + 1) + ", " + depth(s) + ")";
        case 18: return "the length of " + std::string(s.names[choices.pick(s.nameCount)]);
        case 19: return "((" + expression(s, level + 1) + " * " + choices.from(kNumbers) + " + " + expression(s, level + 1) + ") " +
                        choices.from(kArithmetic) + " " + choices.from(kNumbers) + " + 1)";
        default: return "(" + expression(s, level + 1) + " + " + choices.from(kNumbers) + ")";
        }
    }

    std::string depth(const Scope &s) { return s.inRun ? std::to_string(choices.pick(4)) : s.depth; }

    std::string runStatement(const Scope &s)
    {
        std::string e = expression(s, 0);
        switch (choices.pick(30)) {
        case 0: return "  put " + e + " & \";\" after gOut\n";
        case 1: return "  cmd " + e + ", " + std::to_string(choices.pick(3)) + "\n";
        case 2: return "  get " + e + "\n  put it & \";\" after gOut\n";
        case 3: return "  put f(" + e + ", " + std::to_string(choices.pick(4)) + ") into v\n";
        case 4: return "  put bump(v) & \",\" & v & \";\" after gOut\n";
        case 5: return "  if " + e + " " + choices.from(kComparisons) + " " + expression(s, 1) +
                       " then put \"T;\" after gOut else put \"F;\" after gOut\n";
        case 6: return "  repeat with i = 1 to " + std::to_string(1 + choices.pick(3)) + "\n    add " + e +
                       " to v\n    put v & \";\" after gOut\n  end repeat\n";
        case 7: return "  send \"sendNest\" && " + std::string(choices.from(kNumbers)) + " & \",\" & " +
                       std::to_string(choices.pick(3)) + " to me\n";
        case 8: return "  put " + e + " into arr[" + std::to_string(1 + choices.pick(2)) + "]\n";
        case 9: return "  put arrSum(arr) & \";\" after gOut\n";
        case 10: return "  put g(" + e + ", " + expression(s, 1) + ", " + std::to_string(choices.pick(3)) + ") & \";\" after gOut\n";
        case 11: return "  put the result & \";\" after gOut\n";
        case 12: return std::string("  ") + (choices.pick(2) ? "add " : "subtract ") + e + (choices.pick(2) ? " to w\n" : " from w\n");
        case 13: return "  put t3(" + e + ", " + expression(s, 1) + ", " + std::to_string(choices.pick(4)) + ") & \";\" after gOut\n";
        case 14: return "  put lab(" + e + ", v) after gOut\n";
        case 15: return "  mutC " + e + ", " + std::to_string(choices.pick(4)) + "\n  put gMut & \";\" after gOut\n";
        case 16: return "  put fl(" + e + ", " + std::to_string(choices.pick(4)) + ") & \";\" after gOut\n";
        case 17: return "  c3 " + e + ", " + expression(s, 1) + ", " + std::to_string(choices.pick(3)) + "\n";
        case 18: return "  add the length of " + std::string(s.names[choices.pick(s.nameCount)]) + " to w\n";
        case 19: return "  set the numberFormat to " + std::string(choices.from(kFormats)) + "\n";
        case 20: // Far jumps about a long text: the third read on uses its element starts.
            return "  repeat with i = 1 to 4\n    put (i * 97 + " + e + ") mod 230 + 1 into k\n    put " +
                   choices.from(kChunks) + " k of " + (choices.pick(2) ? "tx" : "field \"fz\"") + " & \";\" after gOut\n  end repeat\n";
        case 21: return "  put " + std::string(choices.from(kChunks)) + " (" + e + ") of tx & \";\" after gOut\n";
        case 22: return "  put " + e + " into " + choices.from(kChunks) + " " + std::to_string(1 + choices.pick(220)) + " of tx\n";
        case 23: return "  put " + e + " & v into v\n  put v & \";\" after gOut\n";
        case 24: { // A field found again after what designates it changed.
            std::string ref = choices.from(kFieldRefs);
            return "  repeat with i = 1 to 2\n    put the short name of " + ref + " & \":\" & " + ref +
                   " & \";\" after gOut\n    " + choices.from(kFieldChanges) + "\n  end repeat\n";
        }
        case 25: return "  put nl(" + std::string(choices.from(kNumbers)) + ", " + choices.from(kNumbers) + ", " +
                        std::to_string(choices.pick(4)) + ", " + choices.from(kFormats) + ") & \";\" after gOut\n";
        case 26: return "  put lz(" + e + ", " + std::to_string(choices.pick(5)) + ") & lz(" + expression(s, 1) + ", 0) & \";\" after gOut\n";
        case 27: return "  put rl(" + (choices.pick(2) ? e : std::string(choices.from(kNumbers))) + ", " +
                        std::to_string(choices.pick(4)) + ") & \";\" after gOut\n";
        case 28: { // Edits between far reads: the starts follow the edits that only move them.
            std::string holder = choices.pick(2) ? "tx" : "field \"fz\"";
            std::string edit = choices.pick(4) == 0
                                   ? std::string("delete ") + choices.from(kEditParts) + " k of " + holder
                                   : std::string("put ") + choices.from(kChunkEdits) + " " + choices.from(kPrepositions) +
                                         " " + choices.from(kEditParts) + " k of " + holder;
            return "  repeat with i = 1 to 4\n    put (i * 97 + " + e + ") mod 230 + 1 into k\n    put " +
                   choices.from(kChunks) + " k of " + holder + " & \";\" after gOut\n    " + edit + "\n    put " +
                   choices.from(kChunks) + " (k + 1) of " + holder + " & \";\" after gOut\n  end repeat\n";
        }
        case 29: return "  put pc(" + e + ", " + expression(s, 1) + ") & pc(" + choices.from(kNumbers) + ", " + e +
                        ") & \";\" after gOut\n";
        default: return "  put tol(" + e + ") & \";\" after gOut\n";
        }
    }

    std::string program()
    {
        static const char *const runNames[] = {"v", "w", "it", "arr[1]"};
        static const char *const fNames[] = {"n", "d", "n", "(n * 10)"};
        static const char *const gNames[] = {"a", "b", "c"};
        static const char *const cmdNames[] = {"a", "d"};
        static const char *const oneName[] = {"x"};
        static const char *const t3Names[] = {"x", "y", "a", "b"};
        static const char *const labNames[] = {"p", "n"};
        static const char *const mutNames[] = {"n", "d", "gMut"};
        static const char *const flNames[] = {"n", "m"};
        static const char *const c3Names[] = {"a", "b", "d", "r"};
        Scope run{runNames, 4, "0", true};
        Scope inF{fNames, 4, "d - 1", false};
        Scope inG{gNames, 3, "c - 1", false};
        Scope inCmd{cmdNames, 2, "d - 1", false};
        Scope inTol{oneName, 1, "0", false};
        Scope inT3{t3Names, 4, "d - 1", false};
        Scope inLab{labNames, 2, "0", false};
        Scope inMut{mutNames, 3, "d - 1", false};
        Scope inFl{flNames, 2, "d - 1", false};
        Scope inC3{c3Names, 4, "d - 1", false};

        std::string p = "on run\n  global gOut, gMut\n  put empty into gOut\n  put 0 into gMut\n";
        p += "  put " + std::string(choices.from(kNumbers)) + " into v\n";
        p += "  put " + std::string(choices.from(kNumbers)) + " into w\n";
        p += "  put " + std::string(choices.from(kNumbers)) + " into arr[1]\n";
        p += "  put " + std::string(choices.from(kTexts)) + " into arr[2]\n";
        // A long text of lines, items and words (a quoted word among them),
        // in a variable and in the stack's field.
        p += "  put empty into tx\n  repeat with i = 1 to 220\n    put \"w\" & i && i * 3 & \",\" & quote & i & \" q\" & quote";
        p += " & \" ,x\" & return after tx\n  end repeat\n";
        // Four fields named and filled alike in every run, whatever the
        // runs before did to them.
        p += "  repeat while the number of fields > 4\n    delete last field\n  end repeat\n";
        p += "  repeat while the number of fields < 4\n    create field\n  end repeat\n  put empty into it\n";
        p += "  set the name of field 1 to \"fz\"\n  set the name of field 2 to \"oa\"\n";
        p += "  set the name of field 3 to \"ob\"\n  set the name of field 4 to \"3\"\n";
        p += "  put \"A\" into field 2\n  put \"B\" into field 3\n  put \"C\" into field 4\n";
        p += "  put tx into field \"fz\"\n";
        unsigned statements = 1 + choices.pick(6);
        for (unsigned i = 0; i < statements; i++)
            p += runStatement(run);
        p += "  put \"|\" & v & \"|\" & w after gOut\nend run\n\n";

        p += "function f n, d\n  if d <= 0 then return " + expression(inF, 2) + "\n";
        p += "  return f(" + expression(inF, 1) + ", d - 1) " + choices.from(kArithmetic) + " " + expression(inF, 1) +
             "\nend f\n\n";
        p += "function g a, b, c\n  if c <= 0 then return char 1 to 24 of (a & \":\" & b)\n";
        p += "  return g(" + expression(inG, 2) + ", g(" + expression(inG, 2) + ", " + expression(inG, 2) +
             ", c - 1), c - 1)\nend g\n\n";
        p += "on cmd a, d\n  global gOut\n  put a & \";\" after gOut\n  if d <= 0 then exit cmd\n";
        p += "  cmd " + expression(inCmd, 2) + ", h(d)\nend cmd\n\n";
        p += "function h d\n  cmd d * 10, d - 1\n  return d - 1\nend h\n\n";
        p += "function bump @x\n  add " + std::string(choices.from(kNumbers)) + " to x\n  return x\nend bump\n\n";
        p += "function tol x\n  if x = " + std::string(choices.from(kNumbers)) + " then return \"eq\"\n";
        p += "  if x < " + std::string(choices.from(kNumbers)) + " then return \"lt\"\n";
        p += "  return " + expression(inTol, 3) + "\nend tol\n\n"; // no call: tol does not recurse
        p += "function arrSum a\n  return a[1] & \"+\" & a[2]\nend arrSum\n\n";
        p += "function passer n\n  return n\nend passer\n\n";
        // Three parameters, locals that take call results.
        p += "function t3 x, y, d\n  if d <= 0 then return " + expression(inT3, 3) + "\n";
        p += "  put t3(y, " + expression(inT3, 3) + ", d - 1) into a\n";
        p += "  put t3(" + expression(inT3, 3) + ", a, d - 1) into b\n";
        p += "  return " + expression(inT3, 2) + " & \":\" & b\nend t3\n\n";
        // A function that returns text (no call: lab does not recurse).
        p += "function lab p, n\n  return " + expression(inLab, 3) + " & n & \";\"\nend lab\n\n";
        // A function and a command calling each other through a global.
        p += "function mutF n, d\n  global gMut\n  if d <= 0 then return " + expression(inMut, 3) + "\n";
        p += "  mutC " + expression(inMut, 2) + ", d - 1\n  return gMut & \",\" & n\nend mutF\n\n";
        p += "on mutC n, d\n  global gMut\n  put mutF(" + expression(inMut, 2) + ", d) into gMut\nend mutC\n\n";
        // Fib through a local.
        p += "function fl n, d\n  if d <= 0 then return n\n  put n - 1 into m\n";
        p += "  return fl(m, d - 1) " + std::string(choices.from(kArithmetic)) + " fl(" + expression(inFl, 2) +
             ", d - 1)\nend fl\n\n";
        // A command handler of three parameters with a local.
        p += "on c3 a, b, d\n  global gOut\n  put " + expression(inC3, 3) + " into r\n  put r & \";\" after gOut\n";
        p += "  if d > 0 then c3 " + expression(inC3, 2) + ", r, d - 1\nend c3\n\n";
        // Number literals passed on down, read under another number format.
        p += "function nl a, b, d, nf\n  if d <= 0 then\n    set the numberFormat to nf\n";
        p += "    return a & \",\" & b & \",\" & (a + b) & \",\" & (a is b)\n  end if\n";
        p += "  return nl(a, b, d - 1, nf) & \"/\" & nl(b, a, d - 1, nf)\nend nl\n\n";
        // Locals reached on some paths only, and through a chunk, a reference or it.
        p += "function lz n, d\n  local e\n  if d = 0 then return \"z\"\n  put q & \",\" & e & \",\" & it into was\n";
        p += "  if d = 1 then put n into q\n  if d = 2 then put n into char 2 of e\n  if d = 3 then get n\n";
        p += "  if d = 4 then put bump(e) into w2\n  return was\nend lz\n\n";
        // A parameter passed on, then changed.
        p += "function rl x, d\n  if d <= 0 then return x\n  put rl(x, d - 1) into r\n  put \"!\" after x\n";
        p += "  return r & \"/\" & x\nend rl\n\n";
        // Comparisons of two parameters.
        p += "function pc a, b\n  if a < b then return \"lt\"\n  if a = b then return \"eq\"\n";
        p += "  return (a >= b) & (a <> b) & (b " + std::string(choices.from(kComparisons)) + " a)\nend pc\n\n";
        p += "on sendNest n, d\n  global gOut\n  put n & \"/\" after gOut\n";
        p += "  if d > 0 then send \"sendNest\" && n + 1 & \",\" & d - 1 to me\nend sendNest\n";
        return p;
    }

private:
    Choices &choices;
};

// What one run leaves: the output variable, the errors and the status.
std::string runOnce(LRStack *stack, const std::string &program, bool general)
{
    setGeneralPath(general);
    // Compiled afresh: a script compiled on the general path knows no
    // value without evaluating it.
    stack->setScript(program);
    LRexecerrors->clear();
    LRparseerrors->clear();
    LRExecStatus stat = stack->message("run");
    std::string seen = std::to_string(int(stat)) + "\n";
    if (LRVariable *out = LRVariable::findInList(LRglobals, LRStringRef("gOut")))
        seen += std::string(out->getText().view());
    seen += "\n";
    seen += std::string(LRexecerrors->getText().view());
    LRexecerrors->clear();
    LRparseerrors->clear();
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LRStack *stack = makeScriptStack();
    // The recursion limit is measured from here, as from the engine's start.
    char base = 0;
    LRscriptstate.setStackBase(&base);
    Choices choices(data, size);
    std::string program = Generator(choices).program();
    if (getenv("GENERAL_PATH_FUZZ_SHOW") != nullptr)
        fprintf(stderr, "%s\n", program.c_str());
    std::string fast = runOnce(stack, program, false);
    // Again, with the call sites and kept frames of the first run.
    std::string again = runOnce(stack, program, false);
    std::string general = runOnce(stack, program, true);
    setGeneralPath(false);
    if (fast != general || fast != again) {
        fprintf(stderr, "program:\n%s\nfast paths:\n%s\nagain:\n%s\ngeneral path:\n%s\n", program.c_str(), fast.c_str(),
                again.c_str(), general.c_str());
        abort();
    }
    return 0;
}
