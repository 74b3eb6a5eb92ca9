/* What an external module and the engine hand each other. A module is a
 * shared object exporting
 *
 *   void getXtable(LRExternalCallback *callbacks, void (*engineFree)(void *),
 *                  unsigned int *moduleWord, const LRExternalEntry **table,
 *                  void (**moduleFree)(void *));
 *
 * It keeps the callback table, fills in its word (the engine keeps it and
 * never reads it), the table of its handlers and the function the engine
 * frees the module's result texts with. A module that exports the symbol
 * "hlvdontunload" stays loaded when its stack lets it go.
 *
 * This header is plain C, so modules may be written in C or C++. */
#ifndef LR_EXTERNAL_INTERFACE_H
#define LR_EXTERNAL_INTERFACE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The outcome a callback writes through its status word. */
enum {
    LRX_SUCCESS = 0,
    LRX_FAILURE = 1,
    LRX_OTHER = 2
};

/* A command or function of the module: the arguments are zero-terminated
 * texts; the result, when the handler gives one, is a zero-terminated text
 * the module allocated, which the engine copies and hands back to the
 * module's free function. */
typedef void (*LRExternalHandler)(char **arguments, int count, char **result, int *pass, int *error);

/* One entry of a module's table; an entry with an empty name ends it. */
typedef struct LRExternalEntry {
    const char *name;
    const char *kind; /* "C" a command, "F" a function */
    void *reserved1;
    LRExternalHandler handler;
    void *reserved2;
} LRExternalEntry;

/* A callback into the engine. The texts it answers are new copies the
 * module frees with the engine's free function; values are answered as
 * texts too (null when there is none). */
typedef char *(*LRExternalCallback)(const char *first, const char *second, void *third, int *status);

/* A view of bytes, for the callbacks that take or give any byte values. */
typedef struct LRExternalString {
    const char *bytes;
    int length;
} LRExternalString;

/* The array record of the array callbacks. */
typedef struct LRExternalArray {
    int count;
    LRExternalString *values; /* count values, or null */
    char **keys;              /* count keys, or null; a null key counts as none */
} LRExternalArray;

/* The slots of the callback table. */
enum {
    LRX_REQUEST_IDLE = 0,       /* third: the module's idle routine, void (*)(void) */
    LRX_SET_IDLE_RATE = 2,      /* first: the rate in milliseconds */
    LRX_SEND_CARD_MESSAGE = 3,  /* first: the statements */
    LRX_SEND_MESSAGE = 4,       /* first: the statements */
    LRX_EVALUATE = 5,           /* first: the expression */
    LRX_GET_GLOBAL = 6,         /* first: the name */
    LRX_SET_GLOBAL = 7,         /* first: the name, second: the value */
    LRX_GET_FIELD_BY_NAME = 8,  /* first: the field; second "true" card, "false" background, else any */
    LRX_GET_FIELD_BY_NUMBER = 9,
    LRX_GET_FIELD_BY_ID = 10,
    LRX_SET_FIELD_BY_NAME = 11, /* as the three above; third: the new text */
    LRX_SET_FIELD_BY_NUMBER = 12,
    LRX_SET_FIELD_BY_ID = 13,
    LRX_SHOW_IMAGE_BY_NAME = 14, /* as the field lookups */
    LRX_SHOW_IMAGE_BY_NUMBER = 15,
    LRX_SHOW_IMAGE_BY_ID = 16,
    LRX_GET_VARIABLE = 17,       /* first: the name */
    LRX_SET_VARIABLE = 18,       /* first: the name, second: the value */
    LRX_GET_VARIABLE_EX = 19,    /* first: the name, second: the key or "", third: LRExternalString out */
    LRX_SET_VARIABLE_EX = 20,    /* first: the name, second: the key or "", third: LRExternalString */
    LRX_GET_ARRAY = 21,          /* first: the name, third: LRExternalArray in/out */
    LRX_SET_ARRAY = 22,          /* first: the name, third: LRExternalArray */
    LRX_CALLBACK_COUNT = 23
};

typedef void (*LRGetXtable)(LRExternalCallback *callbacks, void (*engineFree)(void *), unsigned int *moduleWord,
                            const LRExternalEntry **table, void (**moduleFree)(void *));

#ifdef __cplusplus
}
#endif

#endif
