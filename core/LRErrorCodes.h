// The script error codes: one row per code, its name and number. The
// engine holds numbers only (the error lists carry "code,line,column");
// the names say what went wrong, and a comment beside a row says more
// where the name does not say it all.
//
// Compiling (LRparseerrors) and running (LRexecerrors) number their
// errors apart, and most numbers mean one thing in each, so there are two
// lists: the parse errors and the execution errors. Keep the rows of each
// in number order; a number may stand in one row of each list only.
#pragma once

#define LR_PARSE_ERROR_CODES(X) \
    X(E_SCRIPT_NOT_COMPILED, 1) /* an object's script does not compile (token: its long id) */ \
    X(E_ABS_ARGS, 3) /* abs: the arguments */ \
    X(E_ACCEPT_BAD, 4) /* accept: the port or the message does not parse */ \
    X(E_ACOS_ARGS, 5) /* acos: the arguments */ \
    X(E_ADD_DEST, 6) /* add: the destination */ \
    X(E_ADD_VALUE, 7) /* add: the value */ \
    X(E_ADD_TO, 8) /* add: no "to" */ \
    X(E_ALIASREFERENCE_ARGS, 9) /* aliasReference: the arguments */ \
    X(E_ANNUITY_ARGS, 10) /* annuity: the arguments */ \
    X(E_ANSWER_BAD_PROMPT, 11) /* answer: the prompt */ \
    X(E_ANSWER_BAD_BUTTON, 12) /* answer: a button, the filter or the colour */ \
    X(E_ANSWER_BAD_TITLE, 13) /* answer: the title after "titled" */ \
    X(E_ARITH_NO_VARIABLE, 14) /* split, combine, union, intersect: not a variable */ \
    X(E_SPLIT_BAD_VARIABLE, 15) /* split, combine, union, intersect: the variable */ \
    X(E_SPLIT_BAD_DELIMITER, 16) /* split, combine: no "by"/"with" or the delimiter */ \
    X(E_ASIN_ARGS, 18) /* asin: the arguments */ \
    X(E_ASK_BAD_QUESTION, 19) /* ask: the question */ \
    X(E_ASK_BAD_DEFAULT, 20) /* ask: the default answer or the filter */ \
    X(E_ASK_BAD_TITLE, 21) /* ask: the title after "titled" */ \
    X(E_ATAN2_ARGS, 22) /* atan2: the arguments */ \
    X(E_ATAN_ARGS, 23) /* atan: the arguments */ \
    X(E_AVERAGE_ARGS, 24) /* average: the arguments */ \
    X(E_BASE64DECODE_ARGS, 25) /* base64Decode: the arguments */ \
    X(E_BASE64ENCODE_ARGS, 26) /* base64Encode: the arguments */ \
    X(E_BASECONVERT_ARGS, 27) /* baseConvert: the arguments */ \
    X(E_BINARYDECODE_ARGS, 28) /* binaryDecode: the arguments */ \
    X(E_BINARYENCODE_ARGS, 29) /* binaryEncode: the arguments */ \
    X(E_CANCEL_BAD_ID, 30) /* cancel: the id expression */ \
    X(E_CHARTONUM_ARGS, 31) /* charToNum: the arguments */ \
    X(E_CHOOSE_BAD_TOOL, 32) /* choose: the tool expression */ \
    X(E_NOTHING_AFTER_KEYWORD, 33) /* reset, choose: nothing after the keyword */ \
    X(E_CHUNK_BAD_WORD, 34) /* chunk: a chunk word where none fits */ \
    X(E_CHUNK_CONTAINER_NOT_WORD, 35) /* chunk: the container is not a word */ \
    X(E_CHUNK_BAD_CONTAINER, 36) /* chunk: the container, or "(" without ")" */ \
    X(E_CHUNK_PART_ORDER, 37) /* chunk: parts out of order */ \
    X(E_CHUNK_PREPOSITION, 38) /* chunk: a preposition where a container is needed */ \
    X(E_CHUNK_SECOND_RANGE, 39) /* chunk: a second range in one part */ \
    X(E_CHUNK_NO_CONTAINER, 41) /* chunk: no container */ \
    X(E_CHUNK_BAD_RANGE_END, 42) /* chunk: the end of a range */ \
    X(E_CHUNK_BAD_PART, 43) /* chunk: the expression of a part */ \
    X(E_CHUNK_BAD_DEST, 44) /* chunk: the destination */ \
    X(E_CLICK_BAD_BUTTON, 45) /* click: the button expression */ \
    X(E_CLICK_BAD_POINT, 46) /* click: the point */ \
    X(E_CLICK_NO_AT, 47) /* click: no "at" */ \
    X(E_CLONE_BAD_OBJECT, 48) /* clone: the object */ \
    X(E_CLONE_BAD_NAME, 49) /* clone: the name after "as" */ \
    X(E_CLOSE_BAD_STACK, 50) /* close: the stack does not parse */ \
    X(E_CLOSE_BAD_NAME, 51) /* close: the name does not parse */ \
    X(E_CLOSE_NOTHING, 52) /* close: nothing after close */ \
    X(E_COMPACT_BAD_STACK, 53) /* compact: the stack */ \
    X(E_COMPRESS_ARGS, 54) /* compress: the arguments */ \
    X(E_COMPOUND_ARGS, 55) /* compound: the arguments */ \
    X(E_CONSTANT_BAD_VALUE, 56) /* constant: a missing or unacceptable value */ \
    X(E_CONSTANT_NO_EQUALS, 57) /* constant: no "=" after the name */ \
    X(E_CONVERT_AND_FIRST, 58) /* convert: "and" before any date or time word */ \
    X(E_CONVERT_OPERAND, 59) /* convert: the operand does not parse */ \
    X(E_CONVERT_NO_FORM, 60) /* convert: the line ends where a date or time word is expected */ \
    X(E_CONVERT_BAD_FORM, 61) /* convert: a word that is no date or time form */ \
    X(E_CONVERT_NO_TO, 62) /* convert: no "to" */ \
    X(E_COPY_BAD_DEST, 63) /* copy: the destination */ \
    X(E_COS_ARGS, 64) /* cos: the arguments */ \
    X(E_CREATE_BAD_OWNER, 65) /* create: the owner after "in"; import: the destination */ \
    X(E_CREATE_BAD_ALIAS_TARGET, 66) /* create: the alias target */ \
    X(E_CREATE_NOT_CREATABLE, 67) /* create: a chunk word that is not a creatable kind */ \
    X(E_CREATE_ALIAS_NO_TO, 68) /* create: alias without "to" */ \
    X(E_CREATE_NO_PATH, 69) /* create: the required path of a directory or alias */ \
    X(E_CREATE_NOT_KEYWORD, 70) /* create: a word that is no keyword */ \
    X(E_CREATE_NOTHING, 71) /* create: nothing after the keyword */ \
    X(E_CROP_BAD_IMAGE, 72) /* crop: the image */ \
    X(E_CROP_BAD_RECT, 73) /* crop: the rectangle */ \
    X(E_DECOMPRESS_ARGS, 74) /* decompress: the arguments */ \
    X(E_DEFINE_BAD_OBJECT, 75) /* define, undefine: the object */ \
    X(E_DEFINE_BAD_NAME, 76) /* define, undefine: the name is missing or is a keyword */ \
    X(E_DELETE_BAD_PATH, 77) /* delete: the path or URL */ \
    X(E_CREATE_BAD_VARIABLE, 78) /* create: the variable */ \
    X(E_DISABLE_NO_CHUNK, 79) /* enable, disable, hilite, unhilite: no chunk */ \
    X(E_DIVIDE_DEST, 80) /* divide: the destination */ \
    X(E_DIVIDE_VALUE, 81) /* divide: the value */ \
    X(E_DIVIDE_BY, 82) /* divide: no "by" */ \
    X(E_DO_BAD_SCRIPT, 83) /* do: the script expression */ \
    X(E_DO_BAD_LANGUAGE, 84) /* do: the language after "as" */ \
    X(E_DOMENU_BAD_ITEM, 85) /* domenu: the expression */ \
    X(E_DRAG_BAD_BUTTON, 86) /* drag: the button expression */ \
    X(E_DRAG_BAD_END, 87) /* drag: the end point */ \
    X(E_DRAG_BAD_START, 88) /* drag: the start point */ \
    X(E_DRAG_NO_FROM, 89) /* drag: no "from" */ \
    X(E_DRAG_NO_TO, 90) /* drag: no "to" */ \
    X(E_DRIVERNAMES_ARGS, 91) /* driverNames: the arguments */ \
    X(E_DRIVES_ARGS, 92) /* drives: the arguments */ \
    X(E_EDIT_NO_OF, 93) /* edit: no "of" */ \
    X(E_EDIT_NO_PROPERTY, 94) /* edit: no property word */ \
    X(E_EDIT_BAD_OBJECT, 95) /* edit: the object */ \
    X(E_LRENCRYPT_ARGS, 96) /* lrencrypt: the arguments */ \
    X(E_EXIT_BAD_NAME, 97) /* exit: not repeat, switch, to or the handler's name */ \
    X(E_EXIT_TO_NOTHING, 98) /* exit to: nothing follows */ \
    X(E_EXP10_ARGS, 99) /* exp10: the arguments */ \
    X(E_EXP1_ARGS, 100) /* exp1: the arguments */ \
    X(E_EXP2_ARGS, 101) /* exp2: the arguments */ \
    X(E_EXPORT_BAD_FILE, 102) /* export: the file name expression */ \
    X(E_EXPORT_BAD_MASK, 103) /* export: the mask file expression */ \
    X(E_EXPORT_BAD_SOURCE, 104) /* export: the image, a snapshot operand, or no format after "as" */ \
    X(E_EXPORT_BAD_CONTAINER, 105) /* export: the destination container */ \
    X(E_EXPORT_NO_MASK_WORD, 106) /* export: no format word after "with" */ \
    X(E_EXPORT_NO_TO, 107) /* export: no "to" */ \
    X(E_EXPORT_NOTHING, 108) /* export: nothing after export */ \
    X(E_EXPR_BAD_LITERAL, 109) /* expression: a word that does not make a literal */ \
    X(E_EXPR_THE_NOT_PROPERTY, 110) /* expression: "the" before a word that does not parse */ \
    X(E_EXPR_OPERAND_MISSING, 112) /* expression: an operator or ")" without its operand */ \
    X(E_EXPR_TWO_OPERANDS, 113) /* expression: an operand where the cursor already has one */ \
    X(E_EXPR_INCOMPLETE, 114) /* expression: the end, or ")", without a complete operand */ \
    X(E_EXPR_STARTS_WITH_OPERATOR, 115) /* expression: starts with a binary operator */ \
    X(E_EXPR_BAD_FACTOR, 116) /* expression: a factor that does not parse */ \
    X(E_EXPR_BAD_TOKEN, 117) /* expression: a token that starts no operand */ \
    X(E_EXPR_BAD_NUMBER, 118) /* expression: a number, or an undeclared variable with explicitVariables */ \
    X(E_EXPR_OPEN_PAREN, 119) /* expression: ended with open parentheses */ \
    X(E_EXP_ARGS, 120) /* exp: the arguments */ \
    X(E_EXTENTS_ARGS, 121) /* extents: the arguments */ \
    X(E_ARG_BAD_TERM, 122) /* function: the single-term argument; property: a date form after "internet" */ \
    X(E_ARG_NO_OF, 123) /* function: no "of" or "on" before the argument */ \
    X(E_ARG_NO_LPAREN, 124) /* function: no "(" before the arguments */ \
    X(E_ARG_NO_RPAREN, 125) /* function: no ")" after the arguments, or too many; "tool" with parentheses */ \
    X(E_ARG_NO_COMMA, 126) /* function: a token other than a comma between arguments */ \
    X(E_FILTER_BAD_CONTAINER, 127) /* filter: the container */ \
    X(E_FILTER_BAD_PATTERN, 128) /* filter: the pattern */ \
    X(E_FILTER_BAD_WITH, 129) /* filter: the joining word */ \
    X(E_FIND_FIELD, 130) /* find: the field after "in" */ \
    X(E_FIND_EXPRESSION, 131) /* find: the search expression */ \
    X(E_FIND_NOTHING, 132) /* find: nothing after the keyword */ \
    X(E_FLIP_BAD_IMAGE, 133) /* flip: the image */ \
    X(E_FLIP_NO_DIRECTION, 134) /* flip: no direction word */ \
    X(E_FLUSHEVENTS_ARGS, 135) /* flushEvents: the arguments */ \
    X(E_FOCUS_BAD_OBJECT, 136) /* focus: the object */ \
    X(E_FONTNAMES_ARGS, 137) /* fontNames: the arguments */ \
    X(E_FONTSIZES_ARGS, 138) /* fontSizes, fontLanguage: the arguments */ \
    X(E_FONTSTYLES_ARGS, 139) /* fontStyles: the arguments */ \
    X(E_FORMAT_ARGS, 140) /* format: the arguments */ \
    X(E_ARGS_NOT_EXPECTED, 141) /* function: arguments after a function that takes none */ \
    X(E_ARG_BAD_CHUNK, 142) /* function: the chunk argument */ \
    X(E_CALL_BAD_PARAMS, 143) /* handler call: the parameters */ \
    X(E_PROP_NO_DATE_FORM, 144) /* property: no date form after the adjective */ \
    X(E_PROP_BAD_ADJECTIVE, 145) /* property: a bad adjective word */ \
    X(E_PROP_NOTHING_AFTER_ADJECTIVE, 146) /* property: nothing after the adjective */ \
    X(E_GET_BAD_EXPR, 147) /* get: the expression */ \
    X(E_GLOBAL_BAD_NAME, 148) /* global: a name that is a keyword or a constant */ \
    X(E_GLOBALLOC_ARGS, 149) /* globalLoc: the arguments */ \
    X(E_GO_NOT_STACK_OR_CARD, 150) /* go: neither a stack nor a card */ \
    X(E_GO_BAD_PART, 151) /* go: the expression of a part */ \
    X(E_GO_PART_ORDER, 152) /* go: parts out of order */ \
    X(E_GO_PREPOSITION, 156) /* go: a preposition for a part */ \
    X(E_GO_BAD_WINDOW, 157) /* go: the window */ \
    X(E_GO_BAD_VISUAL, 158) /* go: the visual effect after "with visual" */ \
    X(E_GO_UNEXPECTED_WORD, 159) /* go: an unexpected word */ \
    X(E_GO_NOTHING, 160) /* go: nothing to go to */ \
    X(E_GO_BAD_MODE, 161) /* go: the mode */ \
    X(E_GRAB_NO_OBJECT, 162) /* grab: no object */ \
    X(E_SCRIPT_SCANNER, 163) /* script: a scanner error between handlers */ \
    X(E_SCRIPT_BAD_LINE, 164) /* script: a failure moving to the next line */ \
    X(E_SCRIPT_BAD_HANDLER, 165) /* script: a handler does not parse, or the next line cannot be reached */ \
    X(E_HANDLER_BAD_STATEMENT, 166) /* handler: a statement that does not parse, or a line that starts with no word */ \
    X(E_HANDLER_BAD_END, 167) /* handler: "end" with another name, or a line starting with a keyword that is no command */ \
    X(E_HANDLER_BAD_NAME, 169) /* handler: the name is no word, or a command keyword */ \
    X(E_HANDLER_BAD_PARAM, 170) /* handler: a parameter that is no word, a keyword or a constant */ \
    X(E_HANDLER_BAD_HEAD_END, 171) /* handler: the line of the head does not end */ \
    X(E_SCRIPT_BAD_DECLARATION, 172) /* script: a declaration between handlers */ \
    X(E_HANDLER_NO_END, 173) /* handler: the text ends, or a line starts with no word, before "end" */ \
    X(E_HANDLER_END_NO_NAME, 174) /* handler: "end" without a name */ \
    X(E_HANDLER_NO_NAME, 175) /* handler: no name after "on" or "function" */ \
    X(E_HANDLER_BAD_KEYWORD, 176) /* handler: a keyword that is no command at the start of a line */ \
    X(E_HASMEMORY_ARGS, 177) /* hasMemory: the arguments */ \
    X(E_HIDE_BAD_VISUAL, 178) /* hide: the visual effect after "with visual" */ \
    X(E_HIDE_BAD_OBJECT, 179) /* hide: the object */ \
    X(E_HOSTADDRESS_ARGS, 180) /* hostAddress: the arguments */ \
    X(E_HOSTADDRESSTONAME_ARGS, 181) /* hostAddressToName: the arguments */ \
    X(E_HOSTNAMETOADDRESS_ARGS, 183) /* hostNameToAddress: the arguments */ \
    X(E_IF_BAD_CONDITION, 184) /* if: the condition */ \
    X(E_IF_BAD_STATEMENT, 186) /* if: a contained statement */ \
    X(E_IF_SCANNER, 187) /* if: a scanner error */ \
    X(E_IF_NOT_WORD, 188) /* if: a token that is no word where a statement must start */ \
    X(E_IF_NO_THEN, 189) /* if: no "then" */ \
    X(E_IF_BAD_KEYWORD, 190) /* if: a keyword that is no command after then or else, or "end" without "if" */ \
    X(E_IMPORT_BAD_EXPRESSION, 191) /* import: the file name, rectangle, window or display expression */ \
    X(E_IMPORT_BAD_MASK, 192) /* import: the mask file expression */ \
    X(E_IMPORT_BAD_FORMAT, 193) /* import: a word that is no format */ \
    X(E_IMPORT_NO_FILE_WORD, 194) /* import: no "file" after "from" */ \
    X(E_IMPORT_NO_FROM, 195) /* import: no "from" */ \
    X(E_IMPORT_NO_MASK_WORD, 196) /* import: no format word after "with" */ \
    X(E_IMPORT_NO_FORMAT, 197) /* import: nothing after import */ \
    X(E_INSERT_BAD_OBJECT, 198) /* insert: the object */ \
    X(E_INSERT_NO_INTO, 199) /* insert: no "into" */ \
    X(E_INSERT_NO_FRONT_BACK, 200) /* insert: neither "front" nor "back" */ \
    X(E_INSERT_NO_SCRIPT_OF, 201) /* insert: no "script" followed by "of" */ \
    X(E_INTERSECT_ARGS, 202) /* intersect: the arguments */ \
    X(E_IS_BAD_CHUNK_WORD, 203) /* is a: a chunk word that is no plural */ \
    X(E_IS_TYPE_NOT_FOUND, 204) /* is a: no such type word */ \
    X(E_IS_BAD_OPERAND, 205) /* is: the operand */ \
    X(E_IS_A_NOTHING, 206) /* is a, is among, is within: nothing follows */ \
    X(E_ISNUMBER_ARGS, 207) /* isNumber: the arguments */ \
    X(E_ISOTOMAC_ARGS, 208) /* isoToMac: the arguments */ \
    X(E_KEYS_ARGS, 209) /* keys: the arguments */ \
    X(E_KILL_BAD_NAME, 210) /* kill: the process name does not parse */ \
    X(E_KILL_NO_PROCESS, 211) /* kill: "process" missing */ \
    X(E_LAUNCH_EXPRESSION, 212) /* launch: an expression does not parse */ \
    X(E_LEN_ARGS, 213) /* len: the arguments */ \
    X(E_LN1_ARGS, 214) /* ln1: the arguments */ \
    X(E_LN_ARGS, 215) /* ln: the arguments */ \
    X(E_LOAD_URL, 216) /* load: the URL */ \
    X(E_LOAD_MESSAGE, 217) /* load: the message */ \
    X(E_LOCAL_BAD_VALUE, 218) /* local: a missing or unacceptable value */ \
    X(E_BAD_NAME, 219) /* a name that is no word, a keyword or a constant (local, catch) */ \
    X(E_NAME_DECLARED, 220) /* a name already declared in the scope */ \
    X(E_LOCALLOC_ARGS, 221) /* localLoc: the arguments */ \
    X(E_LOCK_NOTHING, 222) /* lock: nothing after lock */ \
    X(E_LOCK_NOT_TARGET, 223) /* lock: not a lock target */ \
    X(E_LOG10_ARGS, 224) /* log10: the arguments */ \
    X(E_LOG2_ARGS, 225) /* log2: the arguments */ \
    X(E_LONGFILEPATH_ARGS, 226) /* longFilePath: the arguments */ \
    X(E_MACTOISO_ARGS, 227) /* macToIso: the arguments */ \
    X(E_MARK_FIELD, 228) /* mark: the field after "in" */ \
    X(E_MARK_SEARCH, 229) /* mark: the search expression */ \
    X(E_MARK_WHERE, 230) /* mark: the where expression */ \
    X(E_MARK_NOTHING_AFTER_CARDS, 231) /* mark: nothing after "cards" */ \
    X(E_MARK_NOTHING, 232) /* mark: nothing after the keyword, or "all" without "cards" */ \
    X(E_MARK_NO_FINDING, 233) /* mark: "by" without "finding" */ \
    X(E_MARK_NOTHING_AFTER_FINDING, 234) /* mark: nothing after "by finding" */ \
    X(E_MARK_BAD_WORD, 235) /* mark: a word after "cards" that is neither "where" nor "by" */ \
    X(E_MARK_CARD, 236) /* mark: the card */ \
    X(E_MATCH_ARGS, 237) /* matchText, matchChunk: the arguments */ \
    X(E_MATRIXMULTIPLY_ARGS, 238) /* matrixMultiply: the arguments */ \
    X(E_MAX_ARGS, 239) /* max: the arguments */ \
    X(E_MCISENDSTRING_ARGS, 240) /* mciSendString: the arguments */ \
    X(E_MD5DIGEST_ARGS, 241) /* md5Digest: the arguments */ \
    X(E_ME_ARGS, 242) /* me: the arguments */ \
    X(E_MEDIAN_ARGS, 243) /* median: the arguments */ \
    X(E_MERGE_ARGS, 244) /* merge: the arguments */ \
    X(E_MIN_ARGS, 245) /* min: the arguments */ \
    X(E_MOUSE_ARGS, 246) /* mouse: the arguments */ \
    X(E_MOVE_BAD_OBJECT, 247) /* move: the object */ \
    X(E_MOVE_BAD_DESTINATION, 248) /* move: the destination */ \
    X(E_MOVE_BAD_FROM, 249) /* move: the start point after "from" */ \
    X(E_MOVE_BAD_WITHOUT, 250) /* move: "without" followed by neither "messages" nor "waiting" */ \
    X(E_MOVE_NO_TO, 251) /* move: neither "to" nor "relative" */ \
    X(E_MULTIPLY_DEST, 252) /* multiply: the destination */ \
    X(E_MULTIPLY_VALUE, 253) /* multiply: the value */ \
    X(E_MULTIPLY_BY, 254) /* multiply: no "by" */ \
    X(E_NEXT_NOTHING, 255) /* next: nothing follows */ \
    X(E_NEXT_NOT_REPEAT, 256) /* next: a word other than "repeat" */ \
    X(E_NUMTOCHAR_ARGS, 257) /* numToChar: the arguments */ \
    X(E_OFFSET_ARGS, 258) /* offset, itemOffset, lineOffset, wordOffset: the arguments */ \
    X(E_OPEN_BAD_MESSAGE, 259) /* open: bad message expression or verification words */ \
    X(E_OPEN_NOT_MODE, 260) /* open: a mode word expected after "for" */ \
    X(E_OPEN_BAD_NAME, 261) /* open: the name does not parse */ \
    X(E_OPEN_BAD_STACK, 262) /* open: the stack form does not parse */ \
    X(E_OPEN_NO_MODE, 263) /* open: nothing after "for" or after text or binary */ \
    X(E_OPEN_NOTHING, 264) /* open: nothing after open */ \
    X(E_PARAM_BAD_EXPR, 265) /* parameter: the expression */ \
    X(E_PARAM_ARGS, 266) /* param: the arguments */ \
    X(E_UNTERMINATED_COMMENT, 267) /* a block comment without its end */ \
    X(E_UNTERMINATED_STRING, 268) /* a quoted string without its closing quote */ \
    X(E_PASS_BAD_NAME, 269) /* pass: a missing or different name, or "to" at the end */ \
    X(E_PEERADDRESS_ARGS, 271) /* peerAddress: the arguments */ \
    X(E_PLACE_BAD_GROUP, 272) /* place: the group */ \
    X(E_PLACE_BAD_CARD, 273) /* place: the card */ \
    X(E_PLAY_BAD_NAME, 274) /* play: the name is missing where it is required */ \
    X(E_PLAY_BAD_LOCATION, 275) /* play: the point after "at" */ \
    X(E_PLAY_BAD_OPTIONS, 276) /* play: the options after "options" */ \
    X(E_PLAY_BAD_TEMPO, 277) /* play: the tempo after "tempo" */ \
    X(E_PLAY_BAD_STACK, 278) /* play: the stack after "of" */ \
    X(E_POP_BAD_DEST, 279) /* pop: the destination */ \
    X(E_POP_BAD_PREPOSITION, 280) /* pop: the preposition */ \
    X(E_POP_NO_CHUNK, 281) /* pop: no chunk */ \
    X(E_POST_DATA, 282) /* post: the data */ \
    X(E_POST_NO_TO, 283) /* post: no "to" */ \
    X(E_POST_URL, 284) /* post: the URL */ \
    X(E_PRINT_BAD_CARDS, 285) /* print: no "cards" after all, marked or a count, or the card or count */ \
    X(E_PRINT_BAD_FROM, 286) /* print: the point after "from" */ \
    X(E_PRINT_BAD_INTO, 287) /* print: the rectangle after "into" */ \
    X(E_PRINT_NO_TO, 288) /* print: no "to" after the from point */ \
    X(E_PRINT_BAD_TO, 289) /* print: the point after "to" */ \
    X(E_PROP_BAD_DESIGNATION, 290) /* property: the object after "of" */ \
    X(E_PROP_BAD_INDEX, 291) /* property: the index */ \
    X(E_PROP_ADJECTIVE, 292) /* property: an adjective before a property that takes none */ \
    X(E_PROP_TEXT_COUNT_ALONE, 293) /* property: a text count without its chunk */ \
    X(E_PROP_NOTHING_AFTER_OF, 294) /* property: nothing after "of" */ \
    X(E_PROP_NOTHING_AFTER_THE, 295) /* property: nothing after "the" */ \
    X(E_PROP_UNKNOWN, 296) /* property: no property word */ \
    X(E_PROP_NO_VARIABLE, 297) /* property: no variable */ \
    X(E_PROP_TEXT_COUNT_NO_OF, 298) /* property: a text count without "of" */ \
    X(E_PUSH_BAD_OBJECT, 299) /* push: the object */ \
    X(E_PUT_BAD_DEST, 300) /* put: the destination container */ \
    X(E_PUT_BAD_SOURCE, 301) /* put: the source expression */ \
    X(E_PUT_BAD_PREPOSITION, 302) /* put: a preposition other than after, before, into, onto */ \
    X(E_QUERYREGISTRY_ARGS, 303) /* queryRegistry: the arguments */ \
    X(E_RANDOM_ARGS, 304) /* random: the arguments */ \
    X(E_READ_BAD_AT, 305) /* read: the "at" position does not parse */ \
    X(E_READ_BAD_COUNT, 306) /* read: the count or terminator does not parse */ \
    X(E_READ_BAD_MESSAGE, 307) /* read: the message does not parse */ \
    X(E_READ_BAD_NAME, 308) /* read: the name does not parse */ \
    X(E_READ_NOT_TARGET, 309) /* read: the word after "from" is not a target kind */ \
    X(E_READ_NO_FORM, 310) /* read: nothing after the target */ \
    X(E_READ_NO_FROM, 311) /* read: "from" missing */ \
    X(E_READ_NOT_FORM, 312) /* read: not for, until or with */ \
    X(E_READ_NOTHING, 313) /* read: nothing after "from" */ \
    X(E_RECORD_FILE, 314) /* record: the file */ \
    X(E_REMOVE_BAD_OBJECT, 315) /* remove: the object or card chunk */ \
    X(E_REMOVE_NO_FROM, 316) /* remove: no "from" */ \
    X(E_REMOVE_NO_FRONT_BACK, 317) /* remove: neither "front" nor "back" */ \
    X(E_RENAME_OPERAND, 318) /* rename: an operand does not parse */ \
    X(E_REPEAT_BAD_STATEMENT, 319) /* repeat: a statement of the body */ \
    X(E_REPEAT_BAD_CONDITION, 320) /* repeat: the condition, count or container, or a missing unit word */ \
    X(E_REPEAT_NOTHING, 322) /* repeat: a scanner error or the end of the text after "repeat" */ \
    X(E_REPEAT_BAD_KEYWORD, 325) /* repeat: a keyword that is no command in the body */ \
    X(E_REPEAT_NO_END, 326) /* repeat: the text ends inside the body */ \
    X(E_REPEAT_BAD_END_VALUE, 327) /* repeat with: the end expression */ \
    X(E_REPEAT_BAD_START, 328) /* repeat with: the start or the step expression */ \
    X(E_REPEAT_BAD_VARIABLE, 330) /* repeat: the loop variable is a constant, or cannot be declared */ \
    X(E_REPEAT_DOWN_NO_TO, 331) /* repeat with: "down" not followed by "to" */ \
    X(E_REPEAT_NO_EQUALS, 332) /* repeat with: nothing after the name */ \
    X(E_REPEAT_NO_IN, 333) /* repeat for each: no "in" */ \
    X(E_REPEAT_NOT_WORD, 334) /* repeat: a token that is no word where a statement starts */ \
    X(E_REPEAT_NOT_EQUALS, 335) /* repeat with: a token other than "=" after the name */ \
    X(E_REPEAT_BAD_TO, 336) /* repeat with: a keyword other than "to" */ \
    X(E_REPEAT_NO_TO, 337) /* repeat with: nothing or another word where "to" must be */ \
    X(E_REPEAT_NO_VARIABLE, 338) /* repeat with: no variable name */ \
    X(E_REPEAT_BAD_NEXT_LINE, 339) /* repeat: "end" without "repeat", or the next line cannot be reached */ \
    X(E_REPLACE_CONTAINER, 340) /* replace: the container does not parse */ \
    X(E_REPLACE_EXPRESSION, 341) /* replace: an expression does not parse */ \
    X(E_REPLACETEXT_ARGS, 342) /* replaceText: the arguments */ \
    X(E_REPLY_DATA, 343) /* reply: the data does not parse */ \
    X(E_REPLY_KEYWORD, 344) /* reply: the keyword does not parse */ \
    X(E_REQUEST_EXPRESSION, 345) /* request: the expression or keyword does not parse */ \
    X(E_REQUEST_PROGRAM, 346) /* request: the program name does not parse */ \
    X(E_REQUEST_NO_ITEM, 347) /* request appleEvent: nothing after the word */ \
    X(E_REQUEST_BAD_ITEM, 348) /* request appleEvent: not class, data, id, returnID or sender */ \
    X(E_RESET_BAD_TARGET, 349) /* reset: not a reset target */ \
    X(E_RESOURCE_ARGS, 350) /* the resource functions: the arguments */ \
    X(E_RETURN_BAD_VALUE, 351) /* return: the operand */ \
    X(E_ROTATE_BAD_IMAGE, 352) /* rotate: the image */ \
    X(E_ROTATE_BAD_ANGLE, 353) /* rotate: the angle */ \
    X(E_ROUND_ARGS, 354) /* round, statRound: the arguments */ \
    X(E_SAVE_BAD_STACK, 355) /* save: no stack after the command word */ \
    X(E_SAVE_BAD_FILE_NAME, 356) /* save: no file name expression after "as" */ \
    X(E_SEEK_NOT_WAY, 357) /* seek: not "to", "relative" or "from" */ \
    X(E_SEEK_BAD_NAME, 358) /* seek: the file name does not parse */ \
    X(E_SEEK_NOT_FILE, 359) /* seek: not "file" after "in" */ \
    X(E_SEEK_BAD_POSITION, 360) /* seek: the position does not parse */ \
    X(E_SEEK_NO_IN, 361) /* seek: "in" missing */ \
    X(E_SEEK_NOTHING, 362) /* seek: nothing after seek */ \
    X(E_SEEK_NO_FILE, 363) /* seek: nothing after "in" */ \
    X(E_SELECT_NOTHING, 364) /* select: nothing after the keyword */ \
    X(E_SELECT_CHUNKS, 366) /* select: the chunks */ \
    X(E_SELECTEDBUTTON_NO_FAMILY, 367) /* selectedButton: no family */ \
    X(E_SELECTEDBUTTON_OBJECT, 368) /* selectedButton: the object after "of" */ \
    X(E_SEND_BAD_MESSAGE, 369) /* send, call: the message expression */ \
    X(E_SEND_BAD_WITH, 370) /* send, call: "with" followed by neither "reply" nor a class */ \
    X(E_SEND_BAD_TARGET, 371) /* send, call: the program expression or the target */ \
    X(E_SET_BAD_VALUE, 372) /* set: the value expression */ \
    X(E_SET_BAD_PROPERTY, 373) /* set: the property */ \
    X(E_SET_SCANNER, 374) /* set: a scanner error after the keyword */ \
    X(E_SET_NO_TO, 375) /* set: no "to" */ \
    X(E_SETREGISTRY_ARGS, 376) /* setRegistry: the arguments */ \
    X(E_SHELL_ARGS, 377) /* shell, deleteRegistry: the arguments */ \
    X(E_SHORTFILEPATH_ARGS, 378) /* shortFilePath: the arguments */ \
    X(E_SHOW_BAD_VISUAL, 379) /* show: the visual effect after "with visual" */ \
    X(E_SHOW_BAD_POSITION, 380) /* show: the position after "at" */ \
    X(E_SHOW_BAD_OBJECT, 381) /* show: the object, or "cards" missing after all or marked */ \
    X(E_SIN_ARGS, 382) /* sin: the arguments */ \
    X(E_SORT_KEY, 383) /* sort: the key expression after "by" does not parse */ \
    X(E_SORT_CONTAINER, 384) /* sort: the container does not parse */ \
    X(E_SORT_NOTHING, 385) /* sort: neither a container nor a unit */ \
    X(E_SPECIALFOLDERPATH_ARGS, 386) /* specialFolderPath: the arguments */ \
    X(E_SQRT_ARGS, 387) /* sqrt: the arguments */ \
    X(E_START_BAD_OBJECT, 388) /* start, stop using: the object or the stack */ \
    X(E_START_NOT_TARGET, 389) /* start: not a start word */ \
    X(E_START_NOTHING, 390) /* start: nothing after start */ \
    X(E_BAD_DELAY, 392) /* the "in" delay expression */ \
    X(E_BAD_MODIFIER_KEY, 393) /* not a modifier key word */ \
    X(E_BAD_PARAM_LIST, 394) /* a parameter of a list does not parse, or the list ends after a comma */ \
    X(E_CALL_BAD_PARAM_LIST, 395) /* handler call: the parameter list */ \
    X(E_LIST_NO_COMMA, 396) /* a token other than a comma in a list */ \
    X(E_MODIFIER_KEYS_NOTHING, 397) /* modifier keys: no token */ \
    X(E_LIST_SCANNER, 399) /* a scanner error in a list */ \
    X(E_STDDEV_ARGS, 400) /* standardDeviation: the arguments */ \
    X(E_STOP_BAD_OBJECT, 401) /* stop: the object */ \
    X(E_STOP_NOT_TARGET, 402) /* stop: not a stop word */ \
    X(E_STOP_NOTHING, 403) /* stop: nothing after stop */ \
    X(E_SUBTRACT_DEST, 404) /* subtract: the destination */ \
    X(E_SUBTRACT_VALUE, 405) /* subtract: the value */ \
    X(E_SUBTRACT_FROM, 406) /* subtract: no "from" */ \
    X(E_SUBWINDOW_BAD, 407) /* window modes: the object, position, parent or alignment */ \
    X(E_SUM_ARGS, 408) /* sum: the arguments */ \
    X(E_SWITCH_BAD_CASE, 409) /* switch: the case expression, or a keyword that is no command */ \
    X(E_SWITCH_BAD_VALUE, 410) /* switch: the value expression */ \
    X(E_SWITCH_BAD_STATEMENT, 411) /* switch: a statement that does not parse */ \
    X(E_SWITCH_SCANNER, 412) /* switch: a scanner error */ \
    X(E_SWITCH_NOT_WORD, 413) /* switch: a token that is no word where a statement starts */ \
    X(E_SWITCH_BAD_END, 414) /* switch: "end" without "switch", or the next line cannot be reached */ \
    X(E_TAN_ARGS, 415) /* tan: the arguments */ \
    X(E_THERE_IS_BAD_OBJECT, 416) /* there is: the object */ \
    X(E_THERE_NO_IS, 417) /* there: no "is" */ \
    X(E_THERE_IS_NOTHING, 418) /* there is: nothing follows */ \
    X(E_THROW_BAD_VALUE, 419) /* throw: the expression */ \
    X(E_LOWER_ARGS, 420) /* toLower: the arguments */ \
    X(E_CURRENTWINDOW_ARGS, 421) /* currentWindow: the arguments */ \
    X(E_TOUPPER_ARGS, 422) /* toUpper: the arguments */ \
    X(E_TRANSPOSE_ARGS, 423) /* transpose: the arguments */ \
    X(E_TRUNC_ARGS, 424) /* trunc: the arguments */ \
    X(E_TRY_BAD_STATEMENT, 425) /* try: a statement that does not parse, or a keyword that is no command */ \
    X(E_TRY_SCANNER, 426) /* try: a scanner error */ \
    X(E_TRY_NOT_WORD, 427) /* try: a token that is no word where a statement starts */ \
    X(E_TRY_BAD_END, 428) /* try: "end" without "try", or a line cannot be reached */ \
    X(E_TYPE_TEXT, 429) /* type: the text */ \
    X(E_UNIENCODE_ARGS, 432) /* uniEncode, uniDecode: the arguments */ \
    X(E_UNLOAD_URL, 433) /* unload: the URL */ \
    X(E_UNLOCK_BAD_VISUAL, 434) /* unlock screen: the visual effect after "with visual" */ \
    X(E_UNLOCK_NOTHING, 435) /* unlock: nothing after unlock */ \
    X(E_UNLOCK_NOT_TARGET, 436) /* unlock: not a lock target */ \
    X(E_URLDECODE_ARGS, 437) /* urlDecode: the arguments */ \
    X(E_URLENCODE_ARGS, 438) /* urlEncode: the arguments */ \
    X(E_URLSTATUS_ARGS, 439) /* urlStatus: the arguments */ \
    X(E_VALUE_BAD_EXPR, 440) /* value: the expression */ \
    X(E_VALUE_BAD_OBJECT, 441) /* value: the object */ \
    X(E_INDEX_BAD_EXPR, 442) /* "[": the index expression */ \
    X(E_INDEX_NO_RBRACKET, 443) /* "[": no "]" after the index */ \
    X(E_VISUAL_TWO_DIRECTIONS, 444) /* visual: a second direction */ \
    X(E_VISUAL_BAD_NAME, 445) /* visual: the effect name */ \
    X(E_VISUAL_BAD_SOUND, 446) /* visual: the sound after "sound" */ \
    X(E_VISUAL_NOT_EFFECT_WORD, 448) /* visual: a word that is no visual-effect word */ \
    X(E_READ_BAD_TIMEOUT, 449) /* read: the timeout does not parse */ \
    X(E_WAIT_NOTHING, 450) /* wait: nothing after the keyword */ \
    X(E_WITHIN_BAD_OBJECT, 451) /* within: the object */ \
    X(E_WITHIN_BAD_POINT, 452) /* within: the point */ \
    X(E_WRITE_BAD_AT, 453) /* write: the position or message does not parse */ \
    X(E_WRITE_BAD_DATA, 454) /* write: the data does not parse */ \
    X(E_WRITE_BAD_NAME, 455) /* write: the name does not parse */ \
    X(E_WRITE_NOT_TARGET, 456) /* write: the word after "to" is not a target kind */ \
    X(E_WRITE_NO_TO, 457) /* write: "to" missing */ \
    X(E_WRITE_NOTHING, 458) /* write: nothing after "to" */ \
    X(E_RSA_BAD_DATA, 459) /* rsa commands: the data */ \
    X(E_ENCRYPT_NO_USING, 460) /* encrypt, decrypt: no "using" */ \
    X(E_ENCRYPT_NO_WITH, 461) /* encrypt, decrypt, rsa commands: no "with"; rsa commands: the key or pass phrase */ \
    X(E_ENCRYPT_NO_BIT, 462) /* encrypt, decrypt: no "bit" after the key size */ \
    X(E_ENCRYPT_BAD_SOURCE, 463) /* encrypt, decrypt: the source */ \
    X(E_ENCRYPT_BAD_CIPHER, 464) /* encrypt, decrypt: the cipher name */ \
    X(E_ENCRYPT_BAD_KEY, 465) /* encrypt, decrypt: the key or password */ \
    X(E_ENCRYPT_BAD_SALT, 466) /* encrypt, decrypt: the salt */ \
    X(E_ENCRYPT_BAD_IV, 467) /* encrypt, decrypt: the initialisation vector */ \
    X(E_ENCRYPT_BAD_KEY_SIZE, 468) /* encrypt, decrypt: the key size */ \
    X(E_ENCRYPT_SALT_OR_IV, 469) /* encrypt, decrypt: "salt" after a raw key, or no "iv" */ \
    X(E_NESTING_TOO_DEEP, 700) /* control structures or nested calls deeper than the nesting limit */

#define LR_EXEC_ERROR_CODES(X) \
    X(E_RECURSION_LIMIT, 2) /* handler, send, do or an expression nested too deep */ \
    X(E_ABS_ARG, 3) /* abs: the argument */ \
    X(E_ACCEPT_EVAL, 4) /* accept: evaluating the port or the message */ \
    X(E_PLAY_LOUDNESS_BAD, 5) /* playLoudness: not a whole number (token: the text) */ \
    X(E_ACOS_ARG, 6) /* acos: the argument */ \
    X(E_ACOS_DOMAIN, 7) /* acos: outside its domain */ \
    X(E_ADD_ELEMENTWISE, 8) /* add, "+": adding an array element-wise failed */ \
    X(E_ADD_EVAL_DEST, 9) /* add: evaluating the destination */ \
    X(E_ADD_EVAL_VALUE, 10) /* add: evaluating the value */ \
    X(E_ADD_STORE, 11) /* add: storing the sum */ \
    X(E_ADD_ARRAY_INTO_NUMBER, 12) /* add: an array added to a number */ \
    X(E_ALIASREFERENCE_ARG, 13) /* aliasReference: the argument */ \
    X(E_AND_LEFT, 14) /* and: the left operand */ \
    X(E_AND_RIGHT, 15) /* and: the right operand */ \
    X(E_BITAND_LEFT, 16) /* bitAnd: the left operand */ \
    X(E_BITAND_RIGHT, 17) /* bitAnd: the right operand */ \
    X(E_ANNUITY_PERIODS, 18) /* annuity: the periods */ \
    X(E_ANNUITY_RATE, 19) /* annuity: the rate */ \
    X(E_ANSWER_BUTTON, 21) /* answer: a button, the default path or the filter, ask: the filter, does not evaluate */ \
    X(E_ANSWER_TITLE, 22) /* answer: the title does not evaluate */ \
    X(E_SPLIT_EVAL, 23) /* split, combine: evaluating the delimiter */ \
    X(E_ASIN_ARG, 26) /* asin: the argument */ \
    X(E_ASIN_DOMAIN, 27) /* asin: outside its domain */ \
    X(E_DIALOG_PROMPT, 28) /* answer, ask: the prompt or question does not evaluate */ \
    X(E_ASK_DEFAULT, 29) /* ask: the default answer does not evaluate or is longer than 1023 bytes */ \
    X(E_ASK_TITLE, 30) /* ask: the title does not evaluate */ \
    X(E_ATAN2_Y, 31) /* atan2: y */ \
    X(E_ATAN2_X, 32) /* atan2: x */ \
    X(E_ATAN2_DOMAIN, 33) /* atan2: outside its domain */ \
    X(E_ATAN_ARG, 34) /* atan: the argument */ \
    X(E_ATAN_DOMAIN, 35) /* atan: outside its domain */ \
    X(E_AVERAGE_ARG, 36) /* average: the values */ \
    X(E_BASE64DECODE_ARG, 37) /* base64Decode: the argument */ \
    X(E_BASE64ENCODE_ARG, 38) /* base64Encode: the argument */ \
    X(E_BASECONVERT_SOURCE_BASE, 39) /* baseConvert: the source base */ \
    X(E_BASECONVERT_VALUE, 40) /* baseConvert: the value */ \
    X(E_BASECONVERT_DEST_BASE, 41) /* baseConvert: the destination base */ \
    X(E_BASECONVERT_NOT_IN_BASE, 42) /* baseConvert: the value is no number in the source base (token: the value) */ \
    X(E_BEEP_COUNT, 44) /* beep: the count does not evaluate or is not a number */ \
    X(E_BINARYDECODE_FORMAT, 45) /* binaryDecode: the format */ \
    X(E_BINARYDECODE_DATA, 46) /* binaryDecode: the data */ \
    X(E_BINARYDECODE_VARIABLE, 47) /* binaryDecode: a variable argument */ \
    X(E_BINARYDECODE_NO_VARIABLE, 48) /* binaryDecode: an argument is no variable */ \
    X(E_BINARYENCODE_VALUE, 49) /* binaryEncode: a value */ \
    X(E_BINARYENCODE_FORMAT, 50) /* binaryEncode: the format */ \
    X(E_BINARYENCODE_NO_FORMAT, 51) /* binaryEncode: no format */ \
    X(E_BAD_ACCELERATOR_MODIFIERS, 52) /* acceleratorModifiers: a name that is no modifier (token: the value) */ \
    X(E_BAD_FAMILY, 53) /* family: not an integer from 0 to 15 (token: the value) */ \
    X(E_BAD_MENU_MOUSE_BUTTON, 54) /* menuMouseButton: not an integer from 0 to 15 (token: the value) */ \
    X(E_BAD_MENU_HISTORY, 55) /* menuHistory: not an integer (token: the value) */ \
    X(E_BAD_MENU_LINES, 56) /* menuLines: not an integer (token: the value) */ \
    X(E_BAD_MNEMONIC, 57) /* mnemonic: not an integer (token: the value) */ \
    X(E_CANCEL_EVAL_ID, 58) /* cancel: evaluating the id */ \
    X(E_CHARTONUM_ARG, 59) /* charToNum: the argument */ \
    X(E_CHOOSE_EVAL, 60) /* choose: evaluating the tool expression */ \
    X(E_TOOL_BAD, 61) /* tool, choose: no tool of that name (token: the text) */ \
    X(E_CHUNK_BAD_GROUP, 62) /* chunk: the group part */ \
    X(E_CHUNK_BAD_CARD, 63) /* chunk: the card part */ \
    X(E_CHUNK_BAD_CHARS, 64) /* chunk: the character part */ \
    X(E_CHUNK_NOT_TEXT_OBJECT, 65) /* chunk: the object holds no text */ \
    X(E_CHUNK_BAD_START, 66) /* chunk: the start of a part */ \
    X(E_CHUNK_BAD_WORDS, 67) /* chunk: the word part */ \
    X(E_CHUNK_BAD_LINES, 68) /* chunk: the line part */ \
    X(E_CHUNK_NOT_OBJECT, 69) /* chunk: the value names no object */ \
    X(E_CHUNK_BAD_RANGE_END_EVAL, 70) /* chunk: evaluating the end of a range */ \
    X(E_CHUNK_BAD_RANGE_START, 71) /* chunk: evaluating the start of a range */ \
    X(E_BAD_STACK_PART, 72) /* chunk: the stack part; go: the substack */ \
    X(E_CHUNK_FIELD_RANGE, 73) /* chunk: a field's text range */ \
    X(E_CHUNK_BAD_TOKENS, 74) /* chunk: the token part */ \
    X(E_CHUNK_BAD_ITEMS, 75) /* chunk: the item part */ \
    X(E_CHUNK_REFUSES_DELETE, 76) /* chunk: the object refuses to be deleted */ \
    X(E_CHUNK_NO_OBJECT, 77) /* chunk: no object */ \
    X(E_CHUNK_CANT_EVAL, 79) /* chunk: evaluating the variable */ \
    X(E_CHUNK_EVAL_CONTAINER, 81) /* chunk: evaluating the container */ \
    X(E_CHUNK_CANT_NARROW, 82) /* chunk: the value cannot be narrowed to the chunk */ \
    X(E_CHUNK_CANT_MARK, 83) /* chunk: the range cannot be worked out */ \
    X(E_CHUNK_NOT_TEXT, 85) /* chunk: the value is no text */ \
    X(E_CHUNK_NO_BACKGROUND, 87) /* chunk: no such background */ \
    X(E_CHUNK_NO_CARD, 88) /* chunk: no such card */ \
    X(E_CHUNK_NO_SUCH_OBJECT, 89) /* chunk: no such object (token: the name) */ \
    X(E_CHUNK_OBJECT_REFUSED, 90) /* chunk: the object refused */ \
    X(E_CHUNK_NO_STACK, 91) /* chunk: no such stack */ \
    X(E_CHUNK_EMPTY_SOURCE, 92) /* chunk: no object from an empty text */ \
    X(E_CHUNK_HOLDS_NO_TEXT, 94) /* chunk: the object holds no text */ \
    X(E_CHUNK_PUT_NO_OBJECT, 95) /* chunk: no object to put into */ \
    X(E_CHUNK_BAD_DEST_EVAL, 96) /* chunk: evaluating the destination */ \
    X(E_CHUNK_PUT_NO_TEXT, 97) /* chunk: the object has no text to put into */ \
    X(E_CLICK_ABORTED, 98) /* click: the wait was aborted */ \
    X(E_CLICK_BUTTON, 99) /* click: the button */ \
    X(E_CLICK_EVAL_POINT, 100) /* click: evaluating the point */ \
    X(E_CLICK_NOT_POINT, 101) /* click: not a point (token: the text) */ \
    X(E_CLICK_NO_WINDOW, 102) /* click: the default stack is not open (token: the text) */ \
    X(E_CLONE_NAME, 103) /* clone: the name does not evaluate */ \
    X(E_CLONE_PROTECTED, 104) /* clone: a card of a protected stack, or a group while a background is edited */ \
    X(E_CLONE_CANT_MODIFY, 105) /* clone: the stack is cantModify */ \
    X(E_CLONE_NOT_FOUND, 106) /* clone: the object is not found */ \
    X(E_CLOSE_NAME, 107) /* close: the name does not evaluate */ \
    X(E_CLOSE_NOT_STACK, 108) /* close: the object is not a stack or does not exist */ \
    X(E_BAD_SELECTED_COLOR, 109) /* selectedColor: not a colour (token: the value) */ \
    X(E_COMPACT_NO_SUCH_OBJECT, 110) /* compact: the object does not exist */ \
    X(E_COMPACT_NOT_A_STACK, 111) /* compact: the object is not a stack */ \
    X(E_COMPOUND_PERIODS, 112) /* compound: the periods */ \
    X(E_COMPOUND_RATE, 113) /* compound: the rate */ \
    X(E_COMPRESS_ARG, 114) /* compress: the argument */ \
    X(E_COMPRESS_FAILED, 115) /* compress: deflate did not complete, or zlib failed */ \
    X(E_CONCAT_SPACE_LEFT, 116) /* "&&": the left operand */ \
    X(E_CONCAT_SPACE_RIGHT, 117) /* "&&": the right operand */ \
    X(E_CONCAT_LEFT, 118) /* "&": the left operand */ \
    X(E_CONCAT_RIGHT, 119) /* "&": the right operand */ \
    X(E_CONTAINS_LEFT, 120) /* contains: the left operand */ \
    X(E_CONTAINS_RIGHT, 121) /* contains: the right operand */ \
    X(E_CONVERT_EVAL, 122) /* convert: the operand does not evaluate */ \
    X(E_CONVERT_STORE, 123) /* convert: the converted value cannot be stored */ \
    X(E_COPY_WRONG_DEST, 124) /* copy: the object and the destination do not fit */ \
    X(E_COPY_NO_DEST, 125) /* copy: the destination is not found */ \
    X(E_COPY_KIND, 126) /* copy: an object of a kind that cannot be copied */ \
    X(E_COPY_FAILED, 127) /* copy: an object is not found, or copying it failed */ \
    X(E_COS_ARG, 129) /* cos: the argument */ \
    X(E_COS_DOMAIN, 130) /* cos: outside its domain */ \
    X(E_CREATE_OWNER_NOT_GROUP, 131) /* create: the owner is not a group or stack; import: the destination is not a group or card */ \
    X(E_CREATE_BAD_NAME, 132) /* create: the name */ \
    X(E_CREATE_ALIAS_PATH, 133) /* create: the alias path */ \
    X(E_CREATE_CANT_MODIFY, 134) /* create: the default stack is cantModify */ \
    X(E_CROP_NO_IMAGE, 135) /* crop: image not found */ \
    X(E_CROP_NOT_IMAGE, 136) /* crop: not an image, or a referenced image */ \
    X(E_CROP_EVAL, 137) /* crop: evaluating the rectangle */ \
    X(E_CROP_NOT_RECT, 138) /* crop: not a rectangle (token: the text) */ \
    X(E_CUT_FAILED, 139) /* cut: cutting an object failed */ \
    X(E_DECOMPRESS_ARG, 140) /* decompress: the argument */ \
    X(E_DECOMPRESS_NOT_GZIP, 141) /* decompress: no gzip data */ \
    X(E_DECOMPRESS_DAMAGED, 142) /* decompress: the data is damaged */ \
    X(E_DELETE_PATH, 143) /* delete: secure mode, or the file or folder path does not evaluate */ \
    X(E_DELETE_FAILED, 144) /* delete: deleting failed */ \
    X(E_DIVIDE_ELEMENTWISE, 147) /* divide: an array value fails element-wise */ \
    X(E_DIVIDE_EVAL_DEST, 148) /* divide: evaluating the destination */ \
    X(E_DIVIDE_EVAL_VALUE, 149) /* divide: evaluating the value */ \
    X(E_DIVIDE_STORE, 150) /* divide: storing the quotient */ \
    X(E_DIVIDE_ARRAY_INTO_NUMBER, 151) /* divide: a number divided by an array */ \
    X(E_DIVIDE_OVERFLOW, 152) /* divide: overflow */ \
    X(E_DIVIDE_BY_ZERO, 153) /* division by zero */ \
    X(E_DIV_ELEMENTWISE, 154) /* "div": element-wise */ \
    X(E_DIV_LEFT, 155) /* "div": the left operand */ \
    X(E_DIV_RIGHT, 156) /* "div": the right operand */ \
    X(E_DIV_ARRAY_RIGHT, 157) /* "div": only the right operand is an array */ \
    X(E_DIV_OVERFLOW, 158) /* "div": overflow */ \
    X(E_DIV_BY_ZERO, 159) /* "div": the divisor is 0 */ \
    X(E_DO_ABORTED, 160) /* do: the script was aborted */ \
    X(E_DO_BAD_STATEMENT, 161) /* do: a statement of the script does not parse */ \
    X(E_DO_STATEMENT_FAILED, 162) /* do: a statement of the script failed */ \
    X(E_DO_EVAL_SCRIPT, 163) /* do: evaluating the script */ \
    X(E_DO_EVAL_LANGUAGE, 164) /* do: evaluating the language */ \
    X(E_DO_BAD_NEXT_LINE, 165) /* do: the next line of the script cannot be reached (token: the script) */ \
    X(E_DO_NOT_WORD, 166) /* do: a line of the script starts with no word (token: the token) */ \
    X(E_DO_BAD_KEYWORD, 167) /* do: a line of the script starts with a keyword that is no command */ \
    X(E_DOMENU_EVAL_ITEM, 169) /* domenu: evaluating the item */ \
    X(E_DRAG_ABORTED, 171) /* drag: a step's wait was aborted */ \
    X(E_DRAG_BUTTON, 172) /* drag: the button */ \
    X(E_DRAG_EVAL_END, 173) /* drag: evaluating the end point */ \
    X(E_DRAG_END_NOT_POINT, 174) /* drag: the end is not a point (token: the text) */ \
    X(E_DRAG_EVAL_START, 175) /* drag: evaluating the start point */ \
    X(E_DRAG_START_NOT_POINT, 176) /* drag: the start is not a point (token: the text) */ \
    X(E_DRIVERNAMES_ARG, 177) /* driverNames: the argument */ \
    X(E_DRIVES_ARG, 178) /* drives: the argument */ \
    X(E_EDIT_NO_OBJECT, 179) /* edit: object not found */ \
    X(E_LRENCRYPT_ARG, 180) /* lrencrypt: the argument */ \
    X(E_EQUAL_OPERANDS, 181) /* "=": the operands */ \
    X(E_EXP10_ARG, 182) /* exp10: the argument */ \
    X(E_EXP10_DOMAIN, 183) /* exp10: outside its domain */ \
    X(E_EXP1_ARG, 184) /* exp1: the argument */ \
    X(E_EXP1_DOMAIN, 185) /* exp1: outside its domain */ \
    X(E_EXP2_ARG, 186) /* exp2: the argument */ \
    X(E_EXP2_DOMAIN, 187) /* exp2: outside its domain */ \
    X(E_EXPORT_EVAL_NAME, 188) /* export: a file or mask name does not evaluate */ \
    X(E_EXPORT_CANT_OPEN, 189) /* export: a file cannot be created, or file access is off (token: its name) */ \
    X(E_EXPORT_FAILED, 190) /* export: writing failed (token: the file name), or the container cannot be set */ \
    X(E_EXPORT_NO_IMAGE, 191) /* export: no image, or a bad snapshot operand */ \
    X(E_EXPORT_NOT_IMAGE, 192) /* export: the object is not an image */ \
    X(E_EXP_ARG, 195) /* exp: the argument */ \
    X(E_EXP_DOMAIN, 196) /* exp: outside its domain */ \
    X(E_EXTENTS_NOT_ARRAY, 197) /* extents: the value is no array */ \
    X(E_COMPARE_LEFT, 198) /* comparison: the left operand */ \
    X(E_COMPARE_RIGHT, 199) /* comparison: the right operand */ \
    X(E_FIELD_RANGE_PROPERTY, 200) /* a property that a range of field text does not have */ \
    X(E_FIELD_HILITED_LINES_BAD, 201) /* hilitedLines: an item that is not a number (token: the list) */ \
    X(E_SCROLLBAR_WIDTH_NOT_INTEGER, 202) /* scrollbarWidth: not an integer (token: the text) */ \
    X(E_FIELD_TEXT_SHIFT_BAD, 203) /* textShift of field text: not an integer (token: the value) */ \
    X(E_FIELD_TAB_STOPS_BAD, 204) /* tabStops: an item that is not a positive integer (token: the list) */ \
    X(E_SECURE_MODE, 205) /* refused in secure mode: a property, the files or the folders */ \
    X(E_FILTER_EVAL_CONTAINER, 206) /* filter: the container does not evaluate */ \
    X(E_FILTER_EVAL_PATTERN, 207) /* filter: the pattern does not evaluate */ \
    X(E_FILTER_CANT_SET, 208) /* filter: the container cannot be set */ \
    X(E_FIND_EVAL, 209) /* find: the search expression does not evaluate */ \
    X(E_FLIP_NO_IMAGE, 210) /* flip: image not found */ \
    X(E_FLIP_NOT_IMAGE, 211) /* flip: not an image */ \
    X(E_FLUSHEVENTS_ARG, 212) /* flushEvents: the argument fails */ \
    X(E_FOCUS_NOT_CONTROL, 213) /* focus: not a control that takes the focus */ \
    X(E_FONTNAMES_ARG, 214) /* fontNames: the argument */ \
    X(E_FONTSIZES_ARG, 215) /* fontSizes, fontLanguage: the argument */ \
    X(E_FONTSTYLES_FONT, 216) /* fontStyles: the font */ \
    X(E_FONTSTYLES_SIZE, 217) /* fontStyles: the size is no number */ \
    X(E_FORMAT_BAD, 218) /* format: the template or a value does not fit it */ \
    X(E_FUNCTION_CALL_FAILED, 219) /* a function handler call failed (token: the function's name) */ \
    X(E_FUNCTION_BAD_ARGUMENT, 220) /* a function handler's parameter, or a statistics argument */ \
    X(E_STAT_BAD_ITEM, 222) /* statistics, write: an item is no number (token: the item) */ \
    X(E_GET_EVAL, 223) /* get: evaluating the expression */ \
    X(E_GET_STORE, 224) /* get: storing into "it" (token: the value) */ \
    X(E_GLOBALLOC_NOT_POINT, 225) /* globalLoc: the argument fails or is not a point (token: its text) */ \
    X(E_GO_BAD_BACKGROUND, 226) /* go: the background */ \
    X(E_GO_BAD_STACK, 228) /* go: the stack */ \
    X(E_GO_BAD_WINDOW_TARGET, 229) /* go: the window */ \
    X(E_GO_MENU_MODE, 230) /* go: a menu mode that no button's menu tracking opens */ \
    X(E_GO_NO_PART, 231) /* go: no part */ \
    X(E_GRAB_NOT_CONTROL, 232) /* grab: not a control */ \
    X(E_NOT_A_SHORT_NUMBER, 233) /* dashes, an image's angle and other 16-bit number properties: not a 16-bit number (token: the text) */ \
    X(E_GREATER_EQUAL_OPERANDS, 234) /* ">=": the operands */ \
    X(E_GREATER_OPERANDS, 235) /* ">": the operands */ \
    X(E_GROUP_BAD_BACK_SIZE, 236) /* backSize: not a point of two non-negative numbers (token: the text) */ \
    X(E_GROUP_BAD_HILITED_BUTTON, 237) /* hilitedButton, hilitedButtonId: not a number of the size (token: the text) */ \
    X(E_GROUP_NOT_CONTROL, 238) /* group: a chunk that is not a control on a card */ \
    X(E_GROUPING_FAILED, 239) /* "()": the grouped expression */ \
    X(E_CALL_INTERRUPTED, 240) /* handler call: stopped by an interrupt */ \
    X(E_HANDLER_STATEMENT_FAILED, 241) /* handler: a statement failed (token: the handler's name) */ \
    X(E_HANDLER_BAD_BINDING, 242) /* handler: binding the parameters failed (token: the handler's name) */ \
    X(E_HASMEMORY_ARG, 244) /* hasMemory: the argument fails or is not a number */ \
    X(E_HIDE_EFFECT_FAILED, 245) /* hide: the visual effect */ \
    X(E_HIDE_NO_OBJECT, 246) /* hide: no such object */ \
    X(E_HOSTADDRESS_ARG, 247) /* hostAddress: the argument fails */ \
    X(E_HOSTADDRESSTONAME_ARG, 248) /* hostAddressToName: the argument fails */ \
    X(E_HOSTNAMETOADDRESS_ARG, 250) /* hostNameToAddress: the argument fails */ \
    X(E_IF_EVAL_CONDITION, 252) /* if: evaluating the condition */ \
    X(E_IF_PART_FAILED, 253) /* if: the then or else part failed */ \
    X(E_IMAGE_BAD_PIXMAP_ID, 254) /* image imagePixmapId, maskPixmapId: not a pixmap of the right depth (token: the text) */ \
    X(E_IMAGE_BAD_HOTSPOT, 255) /* image hotSpot: not two numbers separated by a comma (token: the text) */ \
    X(E_CONTROL_BAD_ID, 256) /* image, button id: not a number (token: the text) */ \
    X(E_CONTROL_ID_IN_USE, 257) /* image, button id: another object of the stack has it (token: the text) */ \
    X(E_IMAGE_NOT_OPEN, 258) /* image: the property is set only while the image is open */ \
    X(E_IMAGE_BAD_XHOT, 259) /* image xHot: not a number (token: the text) */ \
    X(E_IMAGE_BAD_YHOT, 260) /* image yHot: not a number (token: the text) */ \
    X(E_IMPORT_EVAL, 261) /* import: an expression does not evaluate, or a bad rectangle or window id */ \
    X(E_IMPORT_CANT_OPEN, 262) /* import: file access is off, or the file cannot be opened (token: its name) */ \
    X(E_IMPORT_READ_FAILED, 263) /* import: reading the file failed (token: its name) */ \
    X(E_IMPORT_CANT_MODIFY, 264) /* import: the default stack cannot be modified */ \
    X(E_INSERT_NOT_FOUND, 265) /* insert: the object is not found or its script does not compile */ \
    X(E_INTERSECT_NO_OBJECT, 267) /* intersect: one of the objects does not exist */ \
    X(E_IS_LEFT, 268) /* is: the left operand */ \
    X(E_IS_RIGHT, 269) /* is: the right operand */ \
    X(E_IS_TYPE_OPERAND, 270) /* is a: the operand */ \
    X(E_IS_NOT_POINT, 271) /* is within: the left is no point (token: the text) */ \
    X(E_IS_NOT_RECT, 272) /* is within: the right is no rectangle (token: the text) */ \
    X(E_ISNUMBER_ARG, 273) /* isNumber: the argument */ \
    X(E_ISOTOMAC_ARG, 274) /* isoToMac: the argument */ \
    X(E_CONCAT_NO_LEFT, 275) /* ",": the left operand */ \
    X(E_CONCAT_NO_RIGHT, 276) /* ",": the right operand */ \
    X(E_KEYS_NOT_ARRAY, 277) /* keys: the argument */ \
    X(E_KILL_NAME, 278) /* kill: process access is off, or the name does not evaluate */ \
    X(E_KILL_SIGNAL, 279) /* kill: the signal does not evaluate */ \
    X(E_LAUNCH_OPERAND, 280) /* launch: the application or the document does not evaluate */ \
    X(E_LEN_ARG, 281) /* len: the argument */ \
    X(E_LESS_EQUAL_OPERANDS, 282) /* "<=": the operands */ \
    X(E_LESS_OPERANDS, 283) /* "<": the operands */ \
    X(E_LN1_ARG, 284) /* ln1: the argument */ \
    X(E_LN1_DOMAIN, 285) /* ln1: outside its domain */ \
    X(E_LN_ARG, 286) /* ln: the argument */ \
    X(E_LN_DOMAIN, 287) /* ln: outside its domain */ \
    X(E_LOAD_EVAL_URL, 288) /* load: the URL */ \
    X(E_LOAD_EVAL_MESSAGE, 289) /* load: the message */ \
    X(E_LOCALLOC_NOT_POINT, 290) /* localLoc: the argument fails or is not a point (token: its text) */ \
    X(E_LOG10_ARG, 291) /* log10: the argument */ \
    X(E_LOG10_DOMAIN, 292) /* log10: outside its domain */ \
    X(E_LOG2_ARG, 293) /* log2: the argument */ \
    X(E_LOG2_DOMAIN, 294) /* log2: outside its domain */ \
    X(E_LONGFILEPATH_ARG, 295) /* longFilePath: the argument */ \
    X(E_MACTOISO_ARG, 296) /* macToIso: the argument */ \
    X(E_MARK_NOT_CARD, 297) /* mark: the object is not a card */ \
    X(E_MARK_SEARCH_EVAL, 298) /* mark: the search expression does not evaluate */ \
    X(E_MATCH_VARIABLE, 299) /* matchText, matchChunk: a variable argument */ \
    X(E_MATCH_PATTERN, 301) /* matchText, matchChunk: the pattern fails or does not compile */ \
    X(E_MATCH_TEXT, 302) /* matchText, matchChunk: the text */ \
    X(E_NUMERIC_FAULT, 303) /* a numeric error in element-wise arithmetic */ \
    X(E_MATRIXMULTIPLY_NOT_ARRAY, 304) /* matrixMultiply: an argument is no array */ \
    X(E_MATRIXMULTIPLY_ARG, 305) /* matrixMultiply: evaluating the arguments */ \
    X(E_MAX_ARG, 306) /* max: the values */ \
    X(E_MCISENDSTRING_ARG, 307) /* mciSendString: the argument */ \
    X(E_MD5DIGEST_ARG, 308) /* md5Digest: the argument */ \
    X(E_MEDIAN_ARG, 309) /* median: the values */ \
    X(E_MERGE_ARG, 310) /* merge: the argument */ \
    X(E_MINUS_ELEMENTWISE, 311) /* "-": element-wise */ \
    X(E_MINUS_LEFT, 312) /* "-": the left operand */ \
    X(E_MINUS_RIGHT, 313) /* "-": the right operand */ \
    X(E_MINUS_ARRAY_RIGHT, 314) /* "-": only the right operand is an array */ \
    X(E_MINUS_OVERFLOW, 315) /* "-": overflow */ \
    X(E_MIN_ARG, 316) /* min: the values */ \
    X(E_MOD_ELEMENTWISE, 317) /* mod: element-wise */ \
    X(E_MOD_LEFT, 318) /* mod: the left operand */ \
    X(E_MOD_RIGHT, 319) /* mod: the right operand */ \
    X(E_MOD_ARRAY_RIGHT, 320) /* mod: only the right operand is an array */ \
    X(E_MOD_OVERFLOW, 321) /* mod: overflow */ \
    X(E_MOD_BY_ZERO, 322) /* mod: the divisor is 0 */ \
    X(E_MOUSE_BUTTON, 323) /* mouse: the button fails or is not a number */ \
    X(E_MOVE_ABORTED, 324) /* move: the wait was aborted */ \
    X(E_MOVE_NO_OBJECT, 325) /* move: object not found */ \
    X(E_MOVE_EVAL_DESTINATION, 326) /* move: evaluating the destination */ \
    X(E_MOVE_EVAL_TIME, 327) /* move: evaluating the time */ \
    X(E_MOVE_TIME_NOT_NUMBER, 328) /* move: the time is not a number */ \
    X(E_MOVE_NOT_POINTS, 329) /* move: destination not a point or point list (token: the text) */ \
    X(E_MOVE_EVAL_FROM, 330) /* move: evaluating the start point */ \
    X(E_MOVE_FROM_NOT_POINT, 331) /* move: the start is not a point */ \
    X(E_MULTIPLY_ELEMENTWISE, 332) /* multiply: an array value fails element-wise */ \
    X(E_MULTIPLY_EVAL_DEST, 333) /* multiply: evaluating the destination */ \
    X(E_MULTIPLY_EVAL_VALUE, 334) /* multiply: evaluating the value */ \
    X(E_MULTIPLY_STORE, 335) /* multiply: storing the product */ \
    X(E_MULTIPLY_ARRAY_INTO_NUMBER, 336) /* multiply: a number multiplied by an array */ \
    X(E_MULTIPLY_OVERFLOW, 337) /* multiply: overflow */ \
    X(E_NOT_EQUAL_OPERANDS, 338) /* "<>": the operands */ \
    X(E_NOT_OPERAND, 339) /* not: the operand */ \
    X(E_BITNOT_OPERAND, 340) /* bitNot: the operand */ \
    X(E_NUMTOCHAR_ARG, 341) /* numToChar: the argument */ \
    X(E_TEXT_ALIGN_BAD, 342) /* textAlign: not an alignment (token: the text) */ \
    X(E_COLOR_BAD, 343) /* a colour slot: not a colour (token: the text) */ \
    X(E_COLORS_BAD, 344) /* colors: a line that is no colour (token: the text) */ \
    X(E_LAYER_CANT_SET, 345) /* layer: the control has no owner or cannot take that layer */ \
    X(E_TEXT_STYLE_BAD, 346) /* textStyle: not a style (token: the text) */ \
    X(E_CANT_DELETE_CONTROL, 347) /* the card or control may not be deleted: no owner, a script running, or the stack cantModify */ \
    X(E_PROP_NOT_ANSWERED, 348) /* the object has no such property to read */ \
    X(E_LAYER_NOT_A_NUMBER, 349) /* layer: not "top", "bottom" or a number (token: the text) */ \
    X(E_POINT_BAD, 350) /* not a point (token: the text) */ \
    X(E_BAD_MARGINS, 351) /* a margin value that is not an integer (margins: one or four), or a labelWidth or firstIndent that is not */ \
    X(E_NOT_A_BOOLEAN, 352) /* an object property: not a boolean */ \
    X(E_HANDLER_OF_OBJECT_FAILED, 353) /* a handler of the object failed (token: its long id) */ \
    X(E_NOT_AN_INTEGER, 354) /* an object property: not an integer */ \
    X(E_NOT_A_POINT, 355) /* an object property: not a point */ \
    X(E_NOT_A_RECT, 356) /* not a rectangle (token: the text) */ \
    X(E_NOT_A_PIXEL, 358) /* a pixel property: not a pixel number (token: the text) */ \
    X(E_PATTERN_BAD, 359) /* a pattern slot: not an integer (token: the text) */ \
    X(E_SCRIPT_RUNNING, 360) /* script: a handler of the object is running */ \
    X(E_PROP_NOT_SETTABLE, 361) /* the object has no such property to set */ \
    X(E_TEXT_HEIGHT_BAD, 362) /* textHeight: not a 16-bit number (token: the text) */ \
    X(E_TEXT_SIZE_BAD, 363) /* textSize: not a 16-bit number (token: the text) */ \
    X(E_OFFSET_SKIP, 364) /* offset: the number of characters to skip */ \
    X(E_OFFSET_PART, 365) /* offset: the part */ \
    X(E_OFFSET_WHOLE, 366) /* offset: the whole */ \
    X(E_OPEN_SOCKET_MESSAGE, 367) /* open: the socket message does not evaluate */ \
    X(E_STREAM_NAME, 368) /* open, read: the name does not evaluate; encrypt, decrypt, rsa commands: the cipher, key, password, key size, salt, vector or pass phrase */ \
    X(E_OPEN_SECURE, 369) /* open, launch: file and process access is off */ \
    X(E_OR_LEFT, 370) /* or: the left operand */ \
    X(E_OR_RIGHT, 371) /* or: the right operand */ \
    X(E_BITOR_LEFT, 372) /* bitOr: the left operand */ \
    X(E_BITOR_RIGHT, 373) /* bitOr: the right operand */ \
    X(E_OVER_ELEMENTWISE, 374) /* "/": element-wise */ \
    X(E_OVER_LEFT, 375) /* "/": the left operand */ \
    X(E_OVER_RIGHT, 376) /* "/": the right operand */ \
    X(E_OVER_ARRAY_RIGHT, 377) /* "/": only the right operand is an array */ \
    X(E_OVER_OVERFLOW, 378) /* "/": overflow */ \
    X(E_OVER_BY_ZERO, 379) /* "/": the divisor is 0 */ \
    X(E_PARAM_EVAL, 380) /* parameter: evaluating the expression */ \
    X(E_PARAM_NOT_NUMBER, 381) /* param: the index is no number */ \
    X(E_PARAM_ARG, 382) /* param: the argument */ \
    X(E_PEERADDRESS_ARG, 385) /* peerAddress: the argument fails */ \
    X(E_PLACE_CANT_PLACE, 386) /* place: a card of another stack, or the group is already on it */ \
    X(E_PLACE_NO_GROUP, 387) /* place: the group is not found */ \
    X(E_PLACE_NO_CARD, 388) /* place: the card is not found */ \
    X(E_PLACE_NOT_GROUP, 389) /* place: the object is not a group */ \
    X(E_PLACE_NOT_CARD, 390) /* place: the object is not a card */ \
    X(E_PLAY_BAD_TARGET, 391) /* play: the stack chunk or the name */ \
    X(E_PLAY_BAD_POINT, 392) /* play: the point after "at" is no point (token: the text) */ \
    X(E_PLUS_LEFT, 394) /* "+": the left operand */ \
    X(E_PLUS_RIGHT, 395) /* "+": the right operand */ \
    X(E_PLUS_OVERFLOW, 396) /* "+": overflow */ \
    X(E_GO_CANT_PUT_LONG_ID, 397) /* go: the long id cannot be put */ \
    X(E_POST_EVAL_URL, 398) /* post: the URL */ \
    X(E_POST_EVAL_DATA, 399) /* post: the data */ \
    X(E_POWER_LEFT, 400) /* "^": the left operand */ \
    X(E_POWER_RIGHT, 401) /* "^": the right operand */ \
    X(E_POWER_FAULT, 402) /* "^": a numeric error */ \
    X(E_PRINT_POINT, 403) /* print: a point does not evaluate */ \
    X(E_PRINT_COUNT, 404) /* print: the count does not evaluate */ \
    X(E_PRINT_RECT, 405) /* print: the rectangle does not evaluate */ \
    X(E_PRINT_FAILED, 407) /* print: printing the cards failed */ \
    X(E_PRINT_NOT_A_POINT, 408) /* print: not a point (token: the value) */ \
    X(E_PRINT_NOT_A_RECT, 409) /* print: not a rectangle (token: the value) */ \
    X(E_PRINT_NOT_CARD_OR_STACK, 410) /* print: the object is not a card or a stack */ \
    X(E_PRINT_STACK_NOT_OPEN, 411) /* print: the stack is not open */ \
    X(E_PRINT_NO_SUCH_OBJECT, 412) /* print: no such object, or not a stack for all or marked cards */ \
    X(E_ARCANGLE_BAD, 413) /* arcAngle: not a 16-bit integer */ \
    X(E_BLINKRATE_BAD, 414) /* blinkRate: not a 16-bit integer of 1 or more */ \
    X(E_NOT_A_COLOR, 415) /* not a colour (token: the text) */ \
    X(E_COLORMAP_NOT_SET, 416) /* no palette screen, or a line that is no colour */ \
    X(E_PROP_COUNT_FAILED, 418) /* property: counting failed */ \
    X(E_DRAGSPEED_BAD, 419) /* dragSpeed: not a 16-bit integer */ \
    X(E_EFFECTRATE_BAD, 420) /* effectRate: not a 16-bit integer */ \
    X(E_EXTENDKEY_BAD, 421) /* extendKey: not a 16-bit integer */ \
    X(E_PROP_INDEX_FAILED, 422) /* property: the index failed */ \
    X(E_GRIDSIZE_BAD, 423) /* gridSize: not a 16-bit integer */ \
    X(E_GLOBAL_NOT_SHORT, 424) /* a 16-bit global property: not a 16-bit integer */ \
    X(E_LINESIZE_BAD, 425) /* lineSize: not a 16-bit integer */ \
    X(E_MOVESPEED_BAD, 426) /* moveSpeed: not a 16-bit integer */ \
    X(E_MULTISPACE_BAD, 427) /* multiSpace: not a 16-bit integer */ \
    X(E_POLYSIDES_BAD, 428) /* polySides: not a 16-bit integer */ \
    X(E_REPEATDELAY_BAD, 429) /* repeatDelay: not a 16-bit integer */ \
    X(E_REPEATRATE_BAD, 430) /* repeatRate: not a 16-bit integer */ \
    X(E_DOUBLECLICKDELTA_BAD, 431) /* doubleClickDelta: not a 16-bit integer */ \
    X(E_DOUBLECLICKINTERVAL_BAD, 432) /* doubleClickInterval: not a 16-bit integer */ \
    X(E_ROUNDRADIUS_BAD, 433) /* roundRadius: not a 16-bit integer */ \
    X(E_SLICES_BAD, 434) /* slices: not a 16-bit integer */ \
    X(E_STARTANGLE_BAD, 435) /* startAngle: not a 16-bit integer */ \
    X(E_TRACEDELAY_BAD, 436) /* traceDelay: not a 16-bit integer */ \
    X(E_TRACESTACK_BAD, 437) /* traceStack: no such stack (token: the text) */ \
    X(E_PRINT_SETTING_BAD, 438) /* a print setting: the printing display refused the value (token: the text) */ \
    X(E_SYNCRATE_BAD, 439) /* syncRate: not a 16-bit integer of 1 or more */ \
    X(E_TOOLTIPDELAY_BAD, 440) /* toolTipDelay: not a 16-bit integer */ \
    X(E_TYPINGRATE_BAD, 441) /* typingRate: not a 16-bit integer */ \
    X(E_USERLEVEL_BAD, 442) /* userLevel: not a 16-bit integer */ \
    X(E_BEEP_BAD, 443) /* beepLoudness, beepPitch, beepDuration: not a 32-bit integer */ \
    X(E_TOOL_SHAPE_BAD, 444) /* brush, eraser, spray: not an unsigned integer */ \
    X(E_TOOL_SHAPE_NO_IMAGE, 445) /* brush, eraser, spray: no image of that id (token: the text) */ \
    X(E_BRUSHPATTERN_BAD, 446) /* brushPattern: not an unsigned integer */ \
    X(E_BRUSHPATTERN_NO_IMAGE, 447) /* brushPattern: no pattern of that id (token: the text) */ \
    X(E_PROP_NO_GLOBAL_FORM, 448) /* property: no global form (token: the value) */ \
    X(E_PROP_REFUSED, 449) /* property: the value was refused (token: the value) */ \
    X(E_BAD_CURSOR, 450) /* cursor: not a cursor */ \
    X(E_NO_CURSOR_IMAGE, 451) /* cursor: no such image (token: the value) */ \
    X(E_GLOBAL_NOT_BOOLEAN, 452) /* a global property: not a boolean */ \
    X(E_GLOBAL_NOT_NUMBER, 453) /* a global property: not a number */ \
    X(E_GLOBAL_NO_STACK, 454) /* a global property: no such stack (token: the name) */ \
    X(E_GLOBAL_NO_GROUP, 455) /* a global property: no such group (token: the name) */ \
    X(E_PROP_OBJECT_NOT_ANSWERED, 456) /* property: the object did not answer */ \
    X(E_CENTURYCUTOFF_BAD, 457) /* centuryCutoff: not a 16-bit integer */ \
    X(E_PENPATTERN_BAD, 458) /* penPattern: not an unsigned integer */ \
    X(E_PENPATTERN_NO_IMAGE, 459) /* penPattern: no pattern of that id (token: the text) */ \
    X(E_RANDOMSEED_BAD, 460) /* randomSeed: not a 32-bit integer */ \
    X(E_SOCKET_TIMEOUT_BAD, 461) /* socketTimeoutInterval: not a number */ \
    X(E_UMASK_BAD, 462) /* umask: not an unsigned integer */ \
    X(E_PUSH_NOT_CARD, 463) /* push: not a card */ \
    X(E_PUSH_NO_OBJECT, 464) /* push: no object */ \
    X(E_PUT_EVAL_SOURCE, 465) /* put: evaluating the source */ \
    X(E_PUT_STORE, 466) /* put: storing into the container */ \
    X(E_PUT_STORE_MESSAGE, 467) /* put: storing into the message box */ \
    X(E_QUERYREGISTRY_ARG, 468) /* queryRegistry: the argument */ \
    X(E_RANDOM_ARG, 469) /* random: the argument */ \
    X(E_READ_INTERRUPTED, 470) /* read: interrupted while waiting for data */ \
    X(E_READ_AT, 471) /* read: the "at" position does not evaluate or is not a number; encrypt, decrypt, rsa commands: the data does not evaluate */ \
    X(E_READ_FORM, 472) /* read: a form other than for or until */ \
    X(E_READ_TIMEOUT, 473) /* read: the timeout does not evaluate */ \
    X(E_READ_TIMEOUT_NOT_NUMBER, 475) /* read: the timeout is not a number */ \
    X(E_READ_TERMINATOR, 476) /* read: the terminator does not evaluate */ \
    X(E_READ_COUNT, 478) /* read: the count does not evaluate or is not a number */ \
    X(E_RECORD_FILE_EVAL, 480) /* record: the file does not evaluate */ \
    X(E_RECORDCOMPRESSION_BAD, 481) /* recordCompression: not four characters (token: the text) */ \
    X(E_RECORDINPUT_BAD, 482) /* recordInput: not four characters (token: the text) */ \
    X(E_REMOVE_NOT_FOUND, 483) /* remove: object or card not found */ \
    X(E_REMOVE_NOT_GROUP, 484) /* remove: the control is not a group */ \
    X(E_REMOVE_DEST_NOT_CARD, 485) /* remove: the destination is not a card */ \
    X(E_RENAME_OLD_PATH, 486) /* rename: secure mode, or the old path does not evaluate */ \
    X(E_RENAME_NEW_PATH, 487) /* rename: the new path does not evaluate */ \
    X(E_REPEAT_ABORTED, 488) /* repeat, or a navigation: aborted */ \
    X(E_REPEAT_BAD_COUNT, 489) /* repeat: the count or the container */ \
    X(E_REPEAT_BODY_FAILED, 490) /* repeat: a statement of the body failed */ \
    X(E_REPEAT_UNTIL_FAILED, 491) /* repeat until: the condition */ \
    X(E_REPEAT_WHILE_FAILED, 492) /* repeat while: the condition */ \
    X(E_REPEAT_END_NOT_NUMBER, 493) /* repeat with: the end is no number */ \
    X(E_REPEAT_START_NOT_NUMBER, 494) /* repeat with: the start is no number */ \
    X(E_REPEAT_BAD_STEP, 495) /* repeat with: the step is no number, or zero */ \
    X(E_REPEAT_VARIABLE_NOT_NUMBER, 496) /* repeat with: the loop variable is no number, or cannot be set */ \
    X(E_REPLACE_STORE, 497) /* replace: the result cannot be stored */ \
    X(E_REPLACE_OLD_TEXT, 498) /* replace: the old text does not evaluate or is empty */ \
    X(E_REPLACE_NEW_TEXT, 499) /* replace: the new text does not evaluate */ \
    X(E_REPLACE_CONTAINER_TEXT, 500) /* replace: the container's text does not evaluate */ \
    X(E_REPLACETEXT_PATTERN, 501) /* replaceText: the pattern fails or does not compile (token: the error text) */ \
    X(E_REPLACETEXT_TEXT, 502) /* replaceText: the text or the replacement */ \
    X(E_REPLY_KEYWORD_EVAL, 503) /* reply: the keyword does not evaluate */ \
    X(E_REPLY_DATA_EVAL, 504) /* reply: the data does not evaluate */ \
    X(E_REQUEST_KEYWORD_EVAL, 505) /* request: the keyword does not evaluate */ \
    X(E_REQUEST_EXPRESSION_EVAL, 506) /* request: the expression does not evaluate */ \
    X(E_REQUEST_PROGRAM_EVAL, 507) /* request: the program name does not evaluate */ \
    X(E_REQUEST_SECURE, 508) /* request: secure mode */ \
    X(E_RESOURCE_ARG, 509) /* the resource functions: an argument, or a type not 4 characters long */ \
    X(E_RESOURCE_SECURE, 510) /* the resource functions: refused in secure mode */ \
    X(E_RETURN_EVAL, 511) /* return: evaluating the value or the URL result */ \
    X(E_REVERT_HOME, 512) /* revert: the home stack cannot be reverted */ \
    X(E_ROTATE_NO_IMAGE, 513) /* rotate: image not found */ \
    X(E_ROTATE_NOT_IMAGE, 514) /* rotate: not an image, or a referenced image */ \
    X(E_ROTATE_ANGLE, 515) /* rotate: the angle does not evaluate or is not a number */ \
    X(E_ROUND_ARG, 516) /* round, statRound: the arguments */ \
    X(E_SAVE_FILE_NAME, 517) /* save: the file name does not evaluate */ \
    X(E_SAVE_NO_FILE_ACCESS, 518) /* save: file access is turned off */ \
    X(E_SAVE_NO_SUCH_OBJECT, 519) /* save: the object does not exist */ \
    X(E_SAVE_NOT_A_STACK, 520) /* save: the object is not a stack */ \
    X(E_SEEK_NAME, 521) /* seek: the file name does not evaluate */ \
    X(E_SEEK_POSITION, 522) /* seek: bad position, or the seek failed */ \
    X(E_SEEK_NOT_OPEN, 523) /* seek: no open file of that name */ \
    X(E_SELECT_FAILED, 524) /* select: selecting a chunk failed */ \
    X(E_SELECTED_OBJECT, 525) /* selectedChunk, selectedLine, selectedLoc, selectedText: not a field or button */ \
    X(E_SELECTEDBUTTON_FAMILY, 526) /* selectedButton: the family is not a number */ \
    X(E_SELECTEDBUTTON_NOT_CARD, 527) /* selectedButton: the object is not a stack or card */ \
    X(E_SEND_FAILED, 529) /* send, call: message or class evaluation, class length, or message-path error */ \
    X(E_SEND_DELAY_NOT_NUMBER, 530) /* send, call: delay not a number */ \
    X(E_SEND_PROGRAM_NAME, 531) /* send, call: program name */ \
    X(E_SEND_TARGET_NOT_FOUND, 532) /* send, call: target not found */ \
    X(E_SEND_PROGRAM_SECURE, 533) /* send, call: program form in secure mode */ \
    X(E_SET_EVAL_VALUE, 534) /* set: evaluating the value */ \
    X(E_SET_REFUSED, 535) /* set: the property refused the value (token: the value) */ \
    X(E_REGISTRY_SECURE, 536) /* the registry functions: refused in secure mode */ \
    X(E_REGISTRY_ARG, 537) /* setRegistry, deleteRegistry: an argument */ \
    X(E_WAIT_INTERRUPTED, 538) /* shell, kill: interrupted while waiting for a process */ \
    X(E_SHELL_CANT_RUN, 539) /* shell: the command cannot be run */ \
    X(E_SHELL_ARGUMENT, 540) /* shell: the argument does not evaluate */ \
    X(E_SHELL_SECURE, 541) /* shell: process access is off */ \
    X(E_SHORTFILEPATH_ARG, 542) /* shortFilePath: the argument */ \
    X(E_SHOW_EFFECT_FAILED, 543) /* show: the visual effect */ \
    X(E_SHOW_BAD_LOCATION, 544) /* show: setting the location (token: the value) */ \
    X(E_SHOW_BAD_COUNT, 545) /* show: the number of cards */ \
    X(E_SHOW_BAD_POSITION_EVAL, 546) /* show: the position */ \
    X(E_SHOW_NO_OBJECT, 547) /* show: no such object */ \
    X(E_SIN_ARG, 548) /* sin: the argument */ \
    X(E_SIN_DOMAIN, 549) /* sin: outside its domain */ \
    X(E_SORT_CONTAINER_EVAL, 550) /* sort: the container does not evaluate or take the text */ \
    X(E_SORT_CANT_SORT, 551) /* sort: cards of no stack, a field text part, other objects */ \
    X(E_SORT_NO_UNIT, 552) /* sort: neither a container nor a unit */ \
    X(E_SPECIALFOLDERPATH_ARG, 553) /* specialFolderPath: the argument */ \
    X(E_SQRT_ARG, 554) /* sqrt: the argument */ \
    X(E_SQRT_DOMAIN, 555) /* sqrt: outside its domain */ \
    X(E_STACK_BAD_DECORATION, 556) /* decorations: a word not in the list (token: the value) */ \
    X(E_STACK_BAD_ID, 557) /* a stack's id: below its id counter or not a number (token: the value) */ \
    X(E_STACK_BAD_PASSKEY, 558) /* passKey: not the stack's password */ \
    X(E_STACK_NO_SUBSTACK, 559) /* substacks: no stack of a name given (token: the last such name) */ \
    X(E_STACK_MAINSTACK_REFUSED, 560) /* mainStack: the stack cannot become a substack of that one */ \
    X(E_STACK_NOT_A_NUMBER, 561) /* icon, windowShape: not a number (token: the value) */ \
    X(E_STACK_BAD_SIZE, 563) /* minWidth, minHeight, maxWidth, maxHeight: not a number (token: the value) */ \
    X(E_SCRIPT_PROTECTED, 564) /* script, password, cantModify: the stack is password-protected */ \
    X(E_STACK_NO_MAINSTACK, 565) /* mainStack: no stack of that name (token: the name) */ \
    X(E_STACK_NOT_MAIN, 566) /* mainStack names a substack; substacks set on a substack */ \
    X(E_START_NO_OBJECT, 568) /* start: no such object or stack */ \
    X(E_START_CANT_MODIFY, 569) /* start editing: the stack cannot be modified */ \
    X(E_START_NOT_PLAYER_OR_GROUP, 570) /* start: neither a player nor a group */ \
    X(E_CALL_BAD_PARAM, 572) /* handler call: evaluating a parameter */ \
    X(E_CALL_UNHANDLED_FAILED, 573) /* the unhandled message failed when run as a script (token: its name) */ \
    X(E_STDDEV_ARG, 574) /* standardDeviation: the values */ \
    X(E_STOP_NO_OBJECT, 575) /* stop: no such object */ \
    X(E_STOP_NOT_GROUP, 576) /* stop editing: not a group */ \
    X(E_SUBTRACT_ARRAY, 577) /* subtract: an array value fails element-wise */ \
    X(E_SUBTRACT_EVAL_DEST, 578) /* subtract: evaluating the destination */ \
    X(E_SUBTRACT_EVAL_VALUE, 579) /* subtract: evaluating the value */ \
    X(E_SUBTRACT_STORE, 580) /* subtract: storing */ \
    X(E_SUBTRACT_ARRAY_FROM_NUMBER, 581) /* subtract: an array subtracted from a number */ \
    X(E_SUBWINDOW_BAD_TARGET, 582) /* window modes: the stack or button, the parent, or a position that is no point */ \
    X(E_SUBWINDOW_BAD_BUTTON, 583) /* window modes: a button in a mode other than popup, or no stack under the mouse */ \
    X(E_SUM_ARG, 584) /* sum: the values */ \
    X(E_SWITCH_EVAL_VALUE, 585) /* switch: evaluating the value */ \
    X(E_SWITCH_EVAL_CASE, 586) /* switch: evaluating a case */ \
    X(E_SWITCH_CASE_FAILED, 587) /* switch: a statement of the chain failed */ \
    X(E_TAN_ARG, 588) /* tan: the argument */ \
    X(E_TAN_DOMAIN, 589) /* tan: outside its domain */ \
    X(E_TEXTHEIGHTSUM_OBJECT, 590) /* textHeightSum: the object is not found */ \
    X(E_THERE_IS_EVAL, 591) /* there is: evaluating the object */ \
    X(E_THROW_EVAL, 592) /* throw: evaluating the value */ \
    X(E_TIMES_ELEMENTWISE, 593) /* "*": element-wise */ \
    X(E_TIMES_LEFT, 594) /* "*": the left operand */ \
    X(E_TIMES_RIGHT, 595) /* "*": the right operand */ \
    X(E_TIMES_OVERFLOW, 596) /* "*": overflow */ \
    X(E_LOWER_ARG, 597) /* toLower: the argument */ \
    X(E_CURRENTWINDOW_ARG, 598) /* currentWindow: the argument does not evaluate or is not a number */ \
    X(E_UPPER_ARG, 599) /* toUpper: the argument */ \
    X(E_TRANSPOSE_NOT_ARRAY, 600) /* transpose: not an array */ \
    X(E_TRANSPOSE_ARG, 601) /* transpose: evaluating the argument */ \
    X(E_TRUNC_ARG, 602) /* trunc: the argument */ \
    X(E_TRY_PART_FAILED, 603) /* try: a statement of the catch or finally part failed, or a rethrow */ \
    X(E_TYPE_ABORTED, 604) /* type: aborted */ \
    X(E_TYPE_TEXT_EVAL, 605) /* type: the text does not evaluate */ \
    X(E_UNGROUP_NOT_FOUND, 606) /* ungroup: the object is not found */ \
    X(E_UNGROUP_NOT_GROUP, 607) /* ungroup: the object is not a group */ \
    X(E_UNIDECODE_LANGUAGE, 608) /* uniDecode: the language */ \
    X(E_UNIDECODE_TEXT, 609) /* uniDecode: the text */ \
    X(E_UNIENCODE_LANGUAGE, 610) /* uniEncode: the language */ \
    X(E_UNIENCODE_TEXT, 611) /* uniEncode: the text */ \
    X(E_UNLOAD_EVAL_URL, 612) /* unload: the URL */ \
    X(E_UNLOCK_EFFECT_FAILED, 613) /* unlock screen: the visual effect */ \
    X(E_URLDECODE_ARG, 614) /* urlDecode: the argument */ \
    X(E_URLENCODE_ARG, 615) /* urlEncode: the argument */ \
    X(E_URLSTATUS_ARGUMENT, 616) /* urlStatus: the argument does not evaluate */ \
    X(E_VALUE_ARGUMENT, 617) /* value: the argument does not evaluate */ \
    X(E_VALUE_CANT_EVALUATE, 618) /* value: the text does not evaluate */ \
    X(E_VALUE_OBJECT, 619) /* value: the object is not found */ \
    X(E_STORE_ARRAY_IN_ELEMENT, 620) /* an array stored into an array element */ \
    X(E_NOT_ONE_CHARACTER, 621) /* not one character */ \
    X(E_NOT_A_NUMBER, 622) /* not a number */ \
    X(E_VISUAL_EVAL, 623) /* visual: evaluating the name or the sound */ \
    X(E_WAIT_ABORTED, 624) /* wait: aborted or interrupted */ \
    X(E_WAIT_EVAL, 625) /* wait: evaluating the expression */ \
    X(E_WAIT_NOT_NUMBER, 626) /* wait: the time is not a number */ \
    X(E_WITHIN_NO_OBJECT, 627) /* within: the object is not found */ \
    X(E_WITHIN_NOT_POINT, 628) /* within: the point (token: its text) */ \
    X(E_STREAM_OPERAND, 629) /* read, write: an operand does not evaluate */ \
    X(E_BITXOR_LEFT, 630) /* bitXor: the left operand */ \
    X(E_BITXOR_RIGHT, 631) /* bitXor: the right operand */

enum LRErrorCode : int {
    E_NONE = 0,
#define LR_ERROR_CODE_ENUM(name, number) name = number,
    LR_PARSE_ERROR_CODES(LR_ERROR_CODE_ENUM)
    LR_EXEC_ERROR_CODES(LR_ERROR_CODE_ENUM)
#undef LR_ERROR_CODE_ENUM
};
