/* A small external module for the engine's tests: commands and functions
 * that show the argument passing and use the engine's callbacks. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "system/LRExternalInterface.h"

static LRExternalCallback *engine;
static void (*engineFree)(void *);

static char *copyText(const char *text)
{
    char *copy = malloc(strlen(text) + 1);
    strcpy(copy, text);
    return copy;
}

/* The arguments joined by "|", with their count first. */
static void joinArguments(char **args, int count, char **result, int *pass, int *error)
{
    size_t size = 16;
    for (int i = 0; i < count; i++)
        size += strlen(args[i]) + 1;
    char *text = malloc(size);
    sprintf(text, "%d", count);
    for (int i = 0; i < count; i++) {
        strcat(text, "|");
        strcat(text, args[i]);
    }
    *result = text;
    *pass = 0;
    *error = 0;
}

/* Notes in the global "gPassed" that it ran, and passes the call on. */
static void passOn(char **args, int count, char **result, int *pass, int *error)
{
    (void)args, (void)count;
    int status;
    engine[LRX_SET_GLOBAL]("gPassed", "yes", NULL, &status);
    *result = NULL;
    *pass = 1;
    *error = 0;
}

static void failHere(char **args, int count, char **result, int *pass, int *error)
{
    (void)args, (void)count;
    *result = copyText("it went wrong");
    *pass = 0;
    *error = 1;
}

static void noResult(char **args, int count, char **result, int *pass, int *error)
{
    (void)args, (void)count;
    *result = NULL;
    *pass = 0;
    *error = 0;
}

/* Reads the global named by the first argument, evaluates the second and
 * sets the global "gFromModule" to both, joined by a comma. */
static void useCallbacks(char **args, int count, char **result, int *pass, int *error)
{
    int status;
    *pass = 0;
    *error = count < 2;
    *result = NULL;
    if (*error)
        return;
    char *global = engine[LRX_GET_GLOBAL](args[0], NULL, NULL, &status);
    char *value = engine[LRX_EVALUATE](args[1], NULL, NULL, &status);
    char both[256];
    snprintf(both, sizeof both, "%s,%s", global ? global : "(none)", status == LRX_SUCCESS ? value : "(failed)");
    engine[LRX_SET_GLOBAL]("gFromModule", both, NULL, &status);
    engineFree(global);
    engineFree(value);
    engine[LRX_SEND_MESSAGE]("put \"sent\" & return after $LOG", NULL, NULL, &status);
}

/* The local "counts" of the caller becomes an array of three elements
 * without keys; the answer is the count of the caller's array "input"
 * asked with 0, then with 10. */
static void useArrays(char **args, int count, char **result, int *pass, int *error)
{
    (void)args, (void)count;
    int status;
    LRExternalString values[3] = {{"a", 1}, {"b\0c", 3}, {"d", 1}};
    LRExternalArray out = {3, values, NULL};
    engine[LRX_SET_ARRAY]("counts", NULL, &out, &status);
    LRExternalArray asked = {0, NULL, NULL};
    engine[LRX_GET_ARRAY]("input", NULL, &asked, &status);
    int total = asked.count;
    LRExternalString got[10];
    char *keys[10];
    LRExternalArray filled = {10, got, keys};
    engine[LRX_GET_ARRAY]("input", NULL, &filled, &status);
    char *text = malloc(64);
    snprintf(text, 64, "%d,%d", total, filled.count);
    *result = text;
    *pass = 0;
    *error = 0;
}

static const LRExternalEntry table[] = {
    {"xJoin", "C", NULL, joinArguments, NULL},
    {"xJoinF", "F", NULL, joinArguments, NULL},
    {"xPass", "C", NULL, passOn, NULL},
    {"xFail", "C", NULL, failHere, NULL},
    {"xNothing", "C", NULL, noResult, NULL},
    {"xCallbacks", "C", NULL, useCallbacks, NULL},
    {"xArrays", "C", NULL, useArrays, NULL},
    {"", NULL, NULL, NULL, NULL},
};

void getXtable(LRExternalCallback *callbacks, void (*freeText)(void *), unsigned int *word,
               const LRExternalEntry **handlers, void (**moduleFree)(void *))
{
    engine = callbacks;
    engineFree = freeText;
    *word = 1;
    *handlers = table;
    *moduleFree = free;
}
