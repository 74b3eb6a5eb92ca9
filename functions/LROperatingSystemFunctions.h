// The functions that reach the operating system: resource forks, special
// folders, aliases, the cipher list, and the keywords of other systems
// that answer fixed texts here (the registry, mciSendString, long and
// short file paths).
#pragma once

#include <string>

#include "functions/LRFunction.h"

// The resource functions: secure mode refuses them (510) before any
// argument is evaluated; an argument that fails, or a type that is not 4
// characters, is 509. What goes wrong inside is a text in the result.
class LRResourceFunction : public LRArgumentsFunction {
public:
    explicit LRResourceFunction(LRArgumentForm form) : LRArgumentsFunction(form, E_RESOURCE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

protected:
    // The work on the evaluated arguments (texts[i] for args[i]).
    virtual void run(LRExecContext &ctxt, const std::string (&texts)[6]) = 0;
    // The argument that must be a four-character type, or -1.
    virtual int typeArgument() const { return 1; }
};

class LRCopyresourceFunction : public LRResourceFunction {
public:
    LRCopyresourceFunction() : LRResourceFunction(AF_FOUR_OR_FIVE) {}
protected:
    void run(LRExecContext &ctxt, const std::string (&texts)[6]) override;
    int typeArgument() const override { return 2; }
};

class LRDeleteresourceFunction : public LRResourceFunction {
public:
    LRDeleteresourceFunction() : LRResourceFunction(AF_THREE) {}
protected:
    void run(LRExecContext &ctxt, const std::string (&texts)[6]) override;
};

class LRGetresourceFunction : public LRResourceFunction {
public:
    LRGetresourceFunction() : LRResourceFunction(AF_THREE) {}
protected:
    void run(LRExecContext &ctxt, const std::string (&texts)[6]) override;
};

class LRGetresourcesFunction : public LRResourceFunction {
public:
    LRGetresourcesFunction() : LRResourceFunction(AF_ONE_OR_TWO) {}
protected:
    void run(LRExecContext &ctxt, const std::string (&texts)[6]) override;
    int typeArgument() const override { return -1; }
};

class LRSetresourceFunction : public LRResourceFunction {
public:
    LRSetresourceFunction() : LRResourceFunction(AF_SIX) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
protected:
    void run(LRExecContext &ctxt, const std::string (&texts)[6]) override;
};

class LRSpecialfolderpathFunction : public LRArgumentsFunction {
public:
    LRSpecialfolderpathFunction() : LRArgumentsFunction(AF_ONE, E_SPECIALFOLDERPATH_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRAliasreferenceFunction : public LRArgumentsFunction {
public:
    LRAliasreferenceFunction() : LRArgumentsFunction(AF_ONE, E_ALIASREFERENCE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRCiphernamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The registry: "not supported" in the result.
class LRQueryregistryFunction : public LRArgumentsFunction {
public:
    LRQueryregistryFunction() : LRArgumentsFunction(AF_ONE_OR_TWO, E_QUERYREGISTRY_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRSetregistryFunction : public LRArgumentsFunction {
public:
    LRSetregistryFunction() : LRArgumentsFunction(AF_TWO_OR_THREE, E_SETREGISTRY_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRDeleteregistryFunction : public LRArgumentsFunction {
public:
    LRDeleteregistryFunction() : LRArgumentsFunction(AF_ONE, E_SHELL_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The argument's value, unchanged.
class LRMcisendstringFunction : public LRArgumentsFunction {
public:
    LRMcisendstringFunction() : LRArgumentsFunction(AF_ONE, E_MCISENDSTRING_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRLongfilepathFunction : public LRArgumentsFunction {
public:
    LRLongfilepathFunction() : LRArgumentsFunction(AF_ONE, E_LONGFILEPATH_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRShortfilepathFunction : public LRArgumentsFunction {
public:
    LRShortfilepathFunction() : LRArgumentsFunction(AF_ONE, E_SHORTFILEPATH_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};
