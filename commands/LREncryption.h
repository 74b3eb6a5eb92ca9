// The encryption commands: encrypt and decrypt run a named cipher over a
// value with a password or a raw key; rsaencrypt, rsadecrypt, rsasign and
// rsaverify run one RSA operation with a key or certificate in PEM form.
// The output goes into "it"; a failure leaves "it" alone and its text in
// the result.
#pragma once

#include <cstdint>

#include "script/LRKeywordLists.h"
#include "script/LRStatement.h"
#include "system/LRCrypto.h"

class LRExpression;
class LRVariableRef;

// encrypt|decrypt source using cipher with [key|password] secret
//     [and salt s] [and iv v] [at n bit]
class LRCipherStatement : public LRStatement {
public:
    explicit LRCipherStatement(bool decryptCommand) : decrypt(decryptCommand) {}
    ~LRCipherStatement() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseSaltAndIv(LRScanner &sp);

    LRExpression *cipher = nullptr;
    LRExpression *source = nullptr;
    LRExpression *key = nullptr;
    LRExpression *keySize = nullptr;
    LRExpression *salt = nullptr;
    LRExpression *iv = nullptr;
    bool password = true;
    LRVariableRef *it = nullptr;
    bool decrypt;
};

class LREncrypt : public LRCipherStatement {
public:
    LREncrypt() : LRCipherStatement(false) {}
};

class LRDecrypt : public LRCipherStatement {
public:
    LRDecrypt() : LRCipherStatement(true) {}
};

// rsa... data with [publickey|cert|privatekey] key [and password phrase]
class LRRsaStatement : public LRStatement {
public:
    explicit LRRsaStatement(LRRsaOperation rsaOperation) : operation(rsaOperation) {}
    ~LRRsaStatement() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *data = nullptr;
    LRExpression *key = nullptr;
    LRExpression *passPhrase = nullptr;
    LRKeyKind kind = KK_PRIVATE_KEY;
    LRVariableRef *it = nullptr;
    LRRsaOperation operation;
};

class LRRsadecrypt : public LRRsaStatement {
public:
    LRRsadecrypt() : LRRsaStatement(RSA_PRIVATE_DECRYPT) {}
};

class LRRsaencrypt : public LRRsaStatement {
public:
    LRRsaencrypt() : LRRsaStatement(RSA_PUBLIC_ENCRYPT) {}
};

class LRRsasign : public LRRsaStatement {
public:
    LRRsasign() : LRRsaStatement(RSA_PRIVATE_ENCRYPT) {}
};

class LRRsaverify : public LRRsaStatement {
public:
    LRRsaverify() : LRRsaStatement(RSA_PUBLIC_DECRYPT) {}
};
