// What an open card knows of its controls by kind without walking its
// references: for a kind and a scope, the controls the walk of the
// references meets, in its order (a group, then what it holds), so that
// the nth control, the count and the first control of a name are
// answered at once. A list is made the second time it is asked for while
// no object has changed but names (the first is answered by the walk, so that
// changing and asking by turns costs no more than the walk did; a closed
// card's walk resolves every reference first, so its list is made at the
// first ask), and
// every list is dropped as soon as anything but a name changes
// (LRobjectepoch moves) or the card's references change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/LRMacRoman.h"

class LRControl;
class LRObject;
class LRControlRef;

class LRCardControlIndex {
public:
    // Whether a reference's control is in the scope for the kind.
    using Passes = bool (*)(LRControl *control, int type, int scope);

    // Names compared as the walk compares them, without regard to case.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(LRStringRef name) const { return LRNoCaseHash()(name); }
        size_t operator()(const std::string &name) const { return LRNoCaseHash()(LRStringRef(name)); }
    };
    struct NameEqual {
        using is_transparent = void;
        static LRStringRef ref(LRStringRef name) { return name; }
        static LRStringRef ref(const std::string &name) { return LRStringRef(name); }
        template <class A, class B> bool operator()(const A &a, const B &b) const
        {
            return equalNoCase(ref(a), ref(b));
        }
    };
    // The first control of a name and how many of the list hold it.
    struct Named {
        LRControl *first;
        uint32_t holders;
    };

    struct Kind {
        std::vector<LRControl *> controls; // of the kind, in walk order
        // Each control the walk meets and the count of the kind up to it,
        // at its first place; made when a count up to a control is asked.
        std::unordered_map<const LRControl *, uint32_t> countTo;
        // Made when a name is asked, with the controls of the list; they
        // follow the renames of its controls.
        std::unordered_map<std::string, Named, NameHash, NameEqual> byName;
        std::unordered_set<const LRObject *> members;
        bool named = false;
        bool counted = false;
    };

    // Whether the index keeps the kind (a control type code, or any
    // control): not a menu, whose buttons change kind with their style.
    static bool keeps(int type);
    // The list of the kind in the scope of the card's references, made now
    // when asked before or atOnce; null when the walk is to answer (also
    // while a closed control in the scope is another card's, which the
    // walk would hand to this card).
    Kind *find(LRObject *card, LRControlRef *refs, int type, int scope, Passes passes, bool atOnce);
    // The list of the kind when it is kept; null when find would make it.
    Kind *kept(int type, int scope);
    // Often asked of an index that holds nothing: a closed card's walk
    // lets go of each reference's control in turn.
    void forget()
    {
        if (!kinds.empty() || !asked.empty())
            drop();
    }

    // The first control of the list that the name designates; sure is
    // false for a name the walk is to look up (one with a quote).
    static LRControl *named(Kind &kind, LRStringRef name, bool &sure);
    // As the walk counting up to the target: the count of the kind up to
    // it, true when the walk meets it (else the count is the list's).
    static bool countUpTo(Kind &kind, LRControlRef *refs, int type, int scope, Passes passes,
                          const LRControl *target, uint32_t &count);

private:
    void drop();
    // Follows the renames since the lists were made; false when something
    // else has changed too.
    bool followRenames();
    static void renamed(Kind &kind, const LRObject *object, const std::string &oldName);
    static void unname(Kind &kind);
    static int key(int type, int scope) { return type * 64 + scope; }
    // Whether every closed control in the scope is the card's, after the
    // card has taken those no other card holds (as the walk hands them to
    // it when it passes them).
    static bool claimClosed(LRObject *card, LRControlRef *refs, int type, int scope, Passes passes);
    static void eachMet(LRControlRef *refs, int type, int scope, Passes passes,
                        void (*visit)(LRControl *, void *), void *data);

    std::unordered_map<int, std::unique_ptr<Kind>> kinds;
    std::unordered_set<int> asked; // asked once at this epoch
    uint64_t epoch = 0;
};
