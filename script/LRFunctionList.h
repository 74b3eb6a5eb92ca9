// Every function number: the name the code uses, the class the function
// factory makes, the form of the arguments that class reads and the
// keywords scripts spell it with. The scanner's main keyword table, the
// function factory and the tests all read from this one list.
#pragma once

#include <cstdint>

// The argument forms of the list; the factory checks each against the
// class's base.
enum LRFunctionForm : uint8_t {
    // Its value is 0, so a zero-initialised form reads as this one. The mark covers two cases and
    // the row does not say which applies: a class without arguments and a class with a parse of
    // its own look the same here, so the class must be read to learn what a script may write after
    // the keyword. A neighbouring row is no guide to the form either: F_SELECTED_BUTTON (171) is
    // FN_OWN while F_SELECTED_CHUNK (172) is FN_CHUNK, and F_FILES (61) is FN_OWN while F_DRIVES
    // (51) is FN_TERMS.
    FN_OWN,    // no arguments, or a form the class reads itself (LRFunction)
    // The row gives the form but not the count: F_ATAN (7) and F_ATAN2 (8) are both FN_TERMS, and
    // nothing in the list tells how many expressions either one takes. A change from one fixed
    // count to another therefore leaves the row as it is, whereas a move to a parameter list has
    // to change the form and the base class together, because the two are checked against each
    // other. A noun-like name does not imply FN_OWN: F_FONT_NAMES, F_DRIVES, F_MOUSE and
    // F_TOP_STACK carry this form beside F_SIN and F_ROUND.
    FN_TERMS,  // a fixed number of expressions (LRArgumentsFunction)
    // The rows with this form are the statistical ones (average, max, median, min,
    // standarddeviation and sum) and also format, matchtext, matchchunk, binarydecode and
    // binaryencode. Functions that look related can still differ: F_STAT_ROUND (191) and F_MERGE
    // (117) are FN_TERMS, next to F_SUM (192) and F_FORMAT (68), which are FN_LIST. Copying a row
    // as the pattern for a new function is therefore only right when the new class also derives
    // from the same base as the copied one.
    FN_LIST,   // a parameter list (LRListFunction)
    // Used by existence, textheightsum and four of the selection rows: F_SELECTED_CHUNK,
    // F_SELECTED_LINE, F_SELECTED_LOC and F_SELECTED_TEXT. The other selection rows, for the
    // button, field, image and object, are FN_OWN. The form belongs to the number and not to the
    // word, so the spellings of one row cannot differ in what they accept: "hilitedtext",
    // "selectedtext" and "selection" all lead to number 177 and one class. A spelling that needs
    // another argument form needs a row and a number of its own.
    FN_CHUNK,  // an object or text chunk (LRChunkFunction)
    // Marks the run from F_TEMPLATE_BUTTON (198) to F_TEMPLATE_STACK (209), whose class is
    // LRExpression itself instead of a function class. The rows exist so that these words have
    // numbers and spellings like the rest; a script can name them, but the node made for them
    // gives no value when evaluated. To turn such a word into a real function, replace both the
    // class and the form in its row and keep the number. Changing only one of them leaves a form
    // that does not fit the class.
    FN_WORD,   // a keyword without a function: a plain node whose evaluation fails
};

// name, number, class, argument form, spellings (lower-case, in byte order).
#define LR_FUNCTIONS(X)                                                                            \
    X(F_ABS, 1, LRAbsFunction, FN_TERMS, "abs")                                                    \
    X(F_ACOS, 2, LRAcosFunction, FN_TERMS, "acos")                                                 \
    X(F_ALIAS_REFERENCE, 3, LRAliasreferenceFunction, FN_TERMS, "aliasreference")                  \
    X(F_ALTERNATE_LANGUAGES, 4, LRAlternatelanguagesFunction, FN_OWN, "alternatelanguages")        \
    X(F_ANNUITY, 5, LRAnnuityFunction, FN_TERMS, "annuity")                                        \
    X(F_ASIN, 6, LRAsinFunction, FN_TERMS, "asin")                                                 \
    X(F_ATAN, 7, LRAtanFunction, FN_TERMS, "atan")                                                 \
    X(F_ATAN2, 8, LRAtan2Function, FN_TERMS, "atan2")                                              \
    X(F_AVERAGE, 9, LRAverageFunction, FN_LIST, "average", "avg")                                  \
    X(F_BACK_SCRIPTS, 10, LRBackscriptsFunction, FN_OWN, "backscripts")                            \
    X(F_BASE_CONVERT, 11, LRBaseconvertFunction, FN_TERMS, "baseconvert")                          \
    X(F_BASE64_DECODE, 12, LRBase64decodeFunction, FN_TERMS, "base64decode")                       \
    X(F_BASE64_ENCODE, 13, LRBase64encodeFunction, FN_TERMS, "base64encode")                       \
    X(F_BINARY_DECODE, 14, LRBinarydecodeFunction, FN_LIST, "binarydecode")                        \
    X(F_BINARY_ENCODE, 15, LRBinaryencodeFunction, FN_LIST, "binaryencode")                        \
    X(F_BUILD_NUMBER, 16, LRBuildnumberFunction, FN_OWN, "buildnumber")                            \
    X(F_CACHED_URL, 17, LRCachedurlFunction, FN_OWN, "cachedurl", "cachedurls")                    \
    X(F_CAPS_LOCK_KEY, 18, LRCapslockkeyFunction, FN_OWN, "capslockkey")                           \
    X(F_CHAR_TO_NUM, 19, LRChartonumFunction, FN_TERMS, "chartonum")                               \
    X(F_CIPHER_NAMES, 20, LRCiphernamesFunction, FN_OWN, "ciphernames")                            \
    X(F_CLICK_CHAR, 21, LRClickcharFunction, FN_OWN, "clickchar")                                  \
    X(F_CLICK_CHAR_CHUNK, 22, LRClickcharchunkFunction, FN_OWN, "clickcharchunk")                  \
    X(F_CLICK_CHUNK, 23, LRClickchunkFunction, FN_OWN, "clickchunk")                               \
    X(F_CLICK_FIELD, 24, LRClickfieldFunction, FN_OWN, "clickfield")                               \
    X(F_CLICK_H, 25, LRClickhFunction, FN_OWN, "clickh")                                           \
    X(F_CLICK_LINE, 26, LRClicklineFunction, FN_OWN, "clickline")                                  \
    X(F_CLICK_LOC, 27, LRClicklocFunction, FN_OWN, "clickloc")                                     \
    X(F_CLICK_STACK, 28, LRClickstackFunction, FN_OWN, "clickstack")                               \
    X(F_CLICK_TEXT, 29, LRClicktextFunction, FN_OWN, "clicktext")                                  \
    X(F_CLICK_V, 30, LRClickvFunction, FN_OWN, "clickv")                                           \
    X(F_CLIPBOARD, 31, LRClipboardFunction, FN_OWN, "clipboard")                                   \
    X(F_COLOR_NAMES, 32, LRColornamesFunction, FN_OWN, "colornames")                               \
    X(F_COMMAND_KEY, 33, LRCmdkeyFunction, FN_OWN, "cmdkey", "commandkey", "ctrlkey")              \
    X(F_COMMAND_NAMES, 34, LRCommandnamesFunction, FN_OWN, "commandnames")                         \
    X(F_COMPOUND, 35, LRCompoundFunction, FN_TERMS, "compound")                                    \
    X(F_COMPRESS, 36, LRCompressFunction, FN_TERMS, "compress")                                    \
    X(F_CONSTANT_NAMES, 37, LRConstantnamesFunction, FN_OWN, "constantnames")                      \
    X(F_CONTROL_KEY, 38, LRControlkeyFunction, FN_OWN, "controlkey")                               \
    X(F_COPY_RESOURCE, 39, LRCopyresourceFunction, FN_TERMS, "copyresource")                       \
    X(F_COS, 40, LRCosFunction, FN_TERMS, "cos")                                                   \
    X(F_DATE, 41, LRDateFunction, FN_OWN, "date")                                                  \
    X(F_DATE_FORMAT, 42, LRDateformatFunction, FN_OWN, "dateformat")                               \
    X(F_DECOMPRESS, 43, LRDecompressFunction, FN_TERMS, "decompress")                              \
    X(F_DELETE_RESOURCE, 44, LRDeleteresourceFunction, FN_TERMS, "deleteresource")                 \
    X(F_DIRECTORIES, 45, LRDirectoriesFunction, FN_OWN, "directories", "folders")                  \
    X(F_DISK_SPACE, 46, LRDiskspaceFunction, FN_OWN, "diskspace")                                  \
    X(F_DNS_SERVERS, 47, LRDnsserversFunction, FN_OWN, "dnsservers")                               \
    X(F_DRAG_DESTINATION, 48, LRDragdestinationFunction, FN_OWN, "dragdestination")                \
    X(F_DRAG_SOURCE, 49, LRDragsourceFunction, FN_OWN, "dragsource")                               \
    X(F_DRIVER_NAMES, 50, LRDrivernamesFunction, FN_TERMS, "drivernames")                          \
    X(F_DRIVES, 51, LRDrivesFunction, FN_TERMS, "drives", "volumes")                               \
    X(F_DROP_CHUNK, 52, LRDropchunkFunction, FN_OWN, "dropchunk")                                  \
    X(F_LR_ENCRYPT, 53, LRLrencryptFunction, FN_TERMS, "lrencrypt")                                \
    X(F_ENVIRONMENT, 54, LREnvironmentFunction, FN_OWN, "environment")                             \
    X(F_EXISTENCE, 55, LRExistenceFunction, FN_CHUNK, "existence", "exists")                       \
    X(F_EXP, 56, LRExpFunction, FN_TERMS, "exp")                                                   \
    X(F_EXP1, 57, LRExp1Function, FN_TERMS, "exp1")                                                \
    X(F_EXP10, 58, LRExp10Function, FN_TERMS, "exp10")                                             \
    X(F_EXP2, 59, LRExp2Function, FN_TERMS, "exp2")                                                \
    X(F_EXTENTS, 60, LRExtentsFunction, FN_TERMS, "extents")                                       \
    X(F_FILES, 61, LRFilesFunction, FN_OWN, "files")                                               \
    X(F_FLUSH_EVENTS, 62, LRFlusheventsFunction, FN_OWN, "flushevents")                            \
    X(F_FOCUSED_OBJECT, 63, LRFocusedobjectFunction, FN_OWN, "focusedobject")                      \
    X(F_FONT_LANGUAGE, 64, LRFontlanguageFunction, FN_TERMS, "fontlanguage")                       \
    X(F_FONT_NAMES, 65, LRFontnamesFunction, FN_TERMS, "fontnames")                                \
    X(F_FONT_SIZES, 66, LRFontsizesFunction, FN_TERMS, "fontsizes")                                \
    X(F_FONT_STYLES, 67, LRFontstylesFunction, FN_TERMS, "fontstyles")                             \
    X(F_FORMAT, 68, LRFormatFunction, FN_LIST, "format")                                           \
    X(F_FOUND_CHUNK, 69, LRFoundchunkFunction, FN_OWN, "foundchunk")                               \
    X(F_FOUND_FIELD, 70, LRFoundfieldFunction, FN_OWN, "foundfield")                               \
    X(F_FOUND_LINE, 71, LRFoundlineFunction, FN_OWN, "foundline")                                  \
    X(F_FOUND_LOC, 72, LRFoundlocFunction, FN_OWN, "foundloc")                                     \
    X(F_FOUND_TEXT, 73, LRFoundtextFunction, FN_OWN, "foundtext")                                  \
    X(F_FRONT_SCRIPTS, 74, LRFrontscriptsFunction, FN_OWN, "frontscripts")                         \
    X(F_FUNCTION_NAMES, 75, LRFunctionnamesFunction, FN_OWN, "functionnames")                      \
    X(F_GET_RESOURCE, 76, LRGetresourceFunction, FN_TERMS, "getresource")                          \
    X(F_GET_RESOURCES, 77, LRGetresourcesFunction, FN_TERMS, "getresources")                       \
    X(F_GLOBAL_LOC, 78, LRGloballocFunction, FN_TERMS, "globalloc")                                \
    X(F_GLOBAL_NAMES, 79, LRGlobalnamesFunction, FN_OWN, "globalnames", "globals")                 \
    X(F_HAS_MEMORY, 80, LRHasmemoryFunction, FN_TERMS, "hasmemory")                                \
    X(F_HEAP_SPACE, 81, LRHeapspaceFunction, FN_OWN, "heapspace")                                  \
    X(F_HOST_ADDRESS, 82, LRHostaddressFunction, FN_TERMS, "hostaddress")                          \
    X(F_HOST_ADDRESS_TO_NAME, 83, LRHostaddresstonameFunction, FN_TERMS, "hostaddresstoname")      \
    X(F_HOST_NAME, 84, LRHostnameFunction, FN_OWN, "hostname")                                     \
    X(F_HOST_NAME_TO_ADDRESS, 85, LRHostnametoaddressFunction, FN_TERMS, "hostnametoaddress")      \
    X(F_INTERRUPT, 86, LRInterruptFunction, FN_OWN, "interrupt")                                   \
    X(F_INTERSECT, 87, LRIntersectFunction, FN_OWN, "intersect")                                   \
    X(F_IS_NUMBER, 88, LRIsnumberFunction, FN_TERMS, "isnumber")                                   \
    X(F_ISO_TO_MAC, 89, LRIsotomacFunction, FN_TERMS, "isotomac")                                  \
    X(F_ITEM_OFFSET, 90, LRItemoffsetFunction, FN_TERMS, "itemoffset")                             \
    X(F_KEYS, 91, LRKeysFunction, FN_OWN, "keys")                                                  \
    X(F_KEYS_DOWN, 92, LRKeysdownFunction, FN_OWN, "keysdown")                                     \
    X(F_LEN, 93, LRLenFunction, FN_TERMS, "len", "length")                                         \
    X(F_LINE_OFFSET, 96, LRLineoffsetFunction, FN_TERMS, "lineoffset")                             \
    X(F_LN, 97, LRLnFunction, FN_TERMS, "ln")                                                      \
    X(F_LN1, 98, LRLn1Function, FN_TERMS, "ln1")                                                   \
    X(F_LOCAL_LOC, 99, LRLocallocFunction, FN_TERMS, "localloc")                                   \
    X(F_LOCAL_NAMES, 100, LRLocalnamesFunction, FN_OWN, "localnames")                              \
    X(F_LOG10, 101, LRLog10Function, FN_TERMS, "log10")                                            \
    X(F_LOG2, 102, LRLog2Function, FN_TERMS, "log2")                                               \
    X(F_LONG_FILE_PATH, 103, LRLongfilepathFunction, FN_TERMS, "longfilepath")                     \
    X(F_MAC_TO_ISO, 104, LRMactoisoFunction, FN_TERMS, "mactoiso")                                 \
    X(F_MACHINE, 105, LRMachineFunction, FN_OWN, "machine")                                        \
    X(F_MAIN_STACKS, 106, LRMainstacksFunction, FN_OWN, "mainstacks")                              \
    X(F_MATCH_CHUNK, 107, LRMatchchunkFunction, FN_LIST, "matchchunk")                             \
    X(F_MATCH_TEXT, 108, LRMatchtextFunction, FN_LIST, "matchtext")                                \
    X(F_MATRIX_MULTIPLY, 109, LRMatrixmultiplyFunction, FN_TERMS, "matrixmultiply")                \
    X(F_MAX, 110, LRMaxFunction, FN_LIST, "max")                                                   \
    X(F_MCI_SEND_STRING, 111, LRMcisendstringFunction, FN_TERMS, "mcisendstring")                  \
    X(F_MD5_DIGEST, 112, LRMd5digestFunction, FN_TERMS, "md5digest")                               \
    X(F_ME, 113, LRMeFunction, FN_OWN, "me")                                                       \
    X(F_MEDIAN, 114, LRMedianFunction, FN_LIST, "median")                                          \
    X(F_MENU_OBJECT, 115, LRMenubuttonFunction, FN_OWN, "menubutton", "menuobject")                \
    X(F_MENUS, 116, LRMenusFunction, FN_OWN, "menus")                                              \
    X(F_MERGE, 117, LRMergeFunction, FN_TERMS, "merge")                                            \
    X(F_MILLISEC, 118, LRMillisecFunction, FN_OWN, "millisec", "millisecond", "milliseconds", "millisecs") \
    X(F_MIN, 119, LRMinFunction, FN_LIST, "min")                                                   \
    X(F_MONTH_NAMES, 120, LRMonthnamesFunction, FN_OWN, "monthnames")                              \
    X(F_MOUSE, 121, LRMouseFunction, FN_TERMS, "mouse")                                            \
    X(F_MOUSE_CHAR, 122, LRMousecharFunction, FN_OWN, "mousechar")                                 \
    X(F_MOUSE_CHAR_CHUNK, 123, LRMousecharchunkFunction, FN_OWN, "mousecharchunk")                 \
    X(F_MOUSE_CHUNK, 124, LRMousechunkFunction, FN_OWN, "mousechunk")                              \
    X(F_MOUSE_CLICK, 125, LRMouseclickFunction, FN_OWN, "mouseclick")                              \
    X(F_MOUSE_COLOR, 126, LRMousecolorFunction, FN_OWN, "mousecolor")                              \
    X(F_MOUSE_CONTROL, 127, LRMousecontrolFunction, FN_OWN, "mousecontrol")                        \
    X(F_MOUSE_H, 128, LRMousehFunction, FN_OWN, "mouseh")                                          \
    X(F_MOUSE_LINE, 129, LRMouselineFunction, FN_OWN, "mouseline")                                 \
    X(F_MOUSE_LOC, 130, LRMouselocFunction, FN_OWN, "mouseloc")                                    \
    X(F_MOUSE_STACK, 131, LRMousestackFunction, FN_OWN, "mousestack")                              \
    X(F_MOUSE_TEXT, 132, LRMousetextFunction, FN_OWN, "mousetext")                                 \
    X(F_MOUSE_V, 133, LRMousevFunction, FN_OWN, "mousev")                                          \
    X(F_MOVIE, 134, LRMovieFunction, FN_OWN, "movie", "movies")                                    \
    X(F_MOVING_CONTROLS, 135, LRMovingcontrolsFunction, FN_OWN, "movingcontrols")                  \
    X(F_NUM_TO_CHAR, 136, LRNumtocharFunction, FN_TERMS, "numtochar")                              \
    X(F_OFFSET, 137, LROffsetFunction, FN_TERMS, "offset")                                         \
    X(F_OPEN_FILES, 138, LROpenfilesFunction, FN_OWN, "openfiles")                                 \
    X(F_OPEN_PROCESSES, 139, LROpenprocessesFunction, FN_OWN, "openprocesses")                     \
    X(F_OPEN_PROCESS_IDS, 140, LROpenprocessidsFunction, FN_OWN, "openprocessids")                 \
    X(F_OPEN_SOCKETS, 141, LROpensocketsFunction, FN_OWN, "opensockets")                           \
    X(F_OPEN_STACKS, 142, LROpenstacksFunction, FN_OWN, "openstacks", "windows")                   \
    X(F_OPTION_KEY, 143, LRAltkeyFunction, FN_OWN, "altkey", "optionkey")                          \
    X(F_PEER_ADDRESS, 144, LRPeeraddressFunction, FN_TERMS, "peeraddress")                         \
    X(F_PARAM, 145, LRParamFunction, FN_TERMS, "param")                                            \
    X(F_PARAMS, 146, LRParamsFunction, FN_OWN, "params")                                           \
    X(F_PARAM_COUNT, 147, LRParamcountFunction, FN_OWN, "paramcount")                              \
    X(F_PENDING_MESSAGES, 148, LRPendingmessagesFunction, FN_OWN, "pendingmessages")               \
    X(F_PLATFORM, 149, LRPlatformFunction, FN_OWN, "platform")                                     \
    X(F_PROCESS_ID, 150, LRProcessidFunction, FN_OWN, "processid")                                 \
    X(F_PROCESSOR, 151, LRProcessorFunction, FN_OWN, "processor")                                  \
    X(F_PROPERTY_NAMES, 152, LRPropertynamesFunction, FN_OWN, "propertynames")                     \
    X(F_QT_EFFECTS, 153, LRQteffectsFunction, FN_OWN, "qteffects")                                 \
    X(F_QT_VERSION, 154, LRQtversionFunction, FN_OWN, "qtversion")                                 \
    X(F_QUERY_REGISTRY, 155, LRQueryregistryFunction, FN_TERMS, "queryregistry")                   \
    X(F_RANDOM, 156, LRRandomFunction, FN_TERMS, "random")                                         \
    X(F_RECORD_COMPRESSION_TYPES, 157, LRRecordcompressiontypesFunction, FN_OWN, "recordcompressiontypes") \
    X(F_RECORD_LOUDNESS, 158, LRRecordloudnessFunction, FN_OWN, "recordloudness")                  \
    X(F_REPLACE_TEXT, 159, LRReplacetextFunction, FN_TERMS, "replacetext")                         \
    X(F_RESULT, 160, LRResultFunction, FN_OWN, "result")                                           \
    X(F_ROUND, 161, LRRoundFunction, FN_TERMS, "round")                                            \
    X(F_SCREEN_COLORS, 162, LRScreencolorsFunction, FN_OWN, "screencolors")                        \
    X(F_SCREEN_DEPTH, 163, LRScreendepthFunction, FN_OWN, "screendepth")                           \
    X(F_SCREEN_LOC, 164, LRScreenlocFunction, FN_OWN, "screenloc")                                 \
    X(F_SCREEN_NAME, 165, LRScreennameFunction, FN_OWN, "screenname")                              \
    X(F_SCREEN_RECT, 166, LRScreenrectFunction, FN_OWN, "screenrect")                              \
    X(F_SCREEN_TYPE, 167, LRScreentypeFunction, FN_OWN, "screentype")                              \
    X(F_SCREEN_VENDOR, 168, LRScreenvendorFunction, FN_OWN, "screenvendor")                        \
    X(F_SEC, 170, LRSecFunction, FN_OWN, "sec", "seconds", "secs")                                 \
    X(F_SELECTED_BUTTON, 171, LRSelectedbuttonFunction, FN_OWN, "selectedbutton")                  \
    X(F_SELECTED_CHUNK, 172, LRSelectedchunkFunction, FN_CHUNK, "selectedchunk")                   \
    X(F_SELECTED_FIELD, 173, LRSelectedfieldFunction, FN_OWN, "selectedfield")                     \
    X(F_SELECTED_IMAGE, 174, LRSelectedimageFunction, FN_OWN, "selectedimage")                     \
    X(F_SELECTED_LINE, 175, LRSelectedlineFunction, FN_CHUNK, "selectedline", "selectedlines")     \
    X(F_SELECTED_LOC, 176, LRSelectedlocFunction, FN_CHUNK, "selectedloc")                         \
    X(F_SELECTED_TEXT, 177, LRHilitedtextFunction, FN_CHUNK, "hilitedtext", "selectedtext", "selection") \
    X(F_SELECTED_OBJECT, 178, LRSelectedgraphicFunction, FN_OWN, "selectedgraphic", "selectedobject", "selectedobjects", "selobj", "selobjs") \
    X(F_SET_REGISTRY, 179, LRSetregistryFunction, FN_TERMS, "setregistry")                         \
    X(F_SET_RESOURCE, 180, LRSetresourceFunction, FN_TERMS, "setresource")                         \
    X(F_SHELL, 181, LRShellFunction, FN_TERMS, "shell")                                            \
    X(F_SHIFT_KEY, 182, LRShiftkeyFunction, FN_OWN, "shiftkey")                                    \
    X(F_SHORT_FILE_PATH, 183, LRShortfilepathFunction, FN_TERMS, "shortfilepath")                  \
    X(F_SIN, 184, LRSinFunction, FN_TERMS, "sin")                                                  \
    X(F_SOUND, 185, LRSoundFunction, FN_OWN, "sound")                                              \
    X(F_SPECIAL_FOLDER_PATH, 186, LRSpecialfolderpathFunction, FN_TERMS, "specialfolderpath")      \
    X(F_SQRT, 187, LRSqrtFunction, FN_TERMS, "sqrt")                                               \
    X(F_STACKS, 188, LRStacksFunction, FN_OWN, "stacks")                                           \
    X(F_STACK_SPACE, 189, LRStackspaceFunction, FN_OWN, "stackspace")                              \
    X(F_STANDARD_DEVIATION, 190, LRStandarddeviationFunction, FN_LIST, "standarddeviation", "stddev") \
    X(F_STAT_ROUND, 191, LRStatroundFunction, FN_TERMS, "statround")                               \
    X(F_SUM, 192, LRSumFunction, FN_LIST, "sum")                                                   \
    X(F_SYS_ERROR, 193, LRSyserrorFunction, FN_OWN, "syserror")                                    \
    X(F_SYSTEM_VERSION, 194, LRSystemversionFunction, FN_OWN, "systemversion")                     \
    X(F_TAN, 195, LRTanFunction, FN_TERMS, "tan")                                                  \
    X(F_TARGET, 196, LRTargetFunction, FN_OWN, "target")                                           \
    X(F_TEMP_NAME, 197, LRTempnameFunction, FN_OWN, "tempname")                                    \
    X(F_TEMPLATE_BUTTON, 198, LRExpression, FN_WORD, "templatebutton")                             \
    X(F_TEMPLATE_CARD, 199, LRExpression, FN_WORD, "templatecard")                                 \
    X(F_TEMPLATE_FIELD, 200, LRExpression, FN_WORD, "templatefield")                               \
    X(F_TEMPLATE_GROUP, 201, LRExpression, FN_WORD, "templategroup")                               \
    X(F_TEMPLATE_IMAGE, 202, LRExpression, FN_WORD, "templateimage")                               \
    X(F_TEMPLATE_GRAPHIC, 203, LRExpression, FN_WORD, "templategraphic")                           \
    X(F_TEMPLATE_EPS, 204, LRExpression, FN_WORD, "templateeps")                                   \
    X(F_TEMPLATE_SCROLLBAR, 205, LRExpression, FN_WORD, "templatescrollbar")                       \
    X(F_TEMPLATE_AUDIO_CLIP, 206, LRExpression, FN_WORD, "templateaudioclip")                      \
    X(F_TEMPLATE_VIDEO_CLIP, 207, LRExpression, FN_WORD, "templatevideoclip")                      \
    X(F_TEMPLATE_PLAYER, 208, LRExpression, FN_WORD, "templateplayer")                             \
    X(F_TEMPLATE_STACK, 209, LRExpression, FN_WORD, "templatestack")                               \
    X(F_TEXT_HEIGHT_SUM, 210, LRTextheightsumFunction, FN_CHUNK, "textheightsum")                  \
    X(F_TICK, 211, LRTickFunction, FN_OWN, "tick", "ticks")                                        \
    X(F_TIME, 212, LRTimeFunction, FN_OWN, "time")                                                 \
    X(F_LOWER, 213, LRLowerFunction, FN_TERMS, "lower", "tolower")                                 \
    X(F_TO_UPPER, 214, LRToupperFunction, FN_TERMS, "toupper", "upper")                            \
    X(F_TOP_STACK, 215, LRCurrentwindowFunction, FN_TERMS, "currentwindow", "topstack", "topwindow") \
    X(F_TRANSPOSE, 216, LRTransposeFunction, FN_TERMS, "transpose")                                \
    X(F_TRUNC, 217, LRTruncFunction, FN_TERMS, "trunc")                                            \
    X(F_UNI_DECODE, 218, LRUnidecodeFunction, FN_TERMS, "unidecode")                               \
    X(F_UNI_ENCODE, 219, LRUniencodeFunction, FN_TERMS, "uniencode")                               \
    X(F_URL_DECODE, 220, LRUrldecodeFunction, FN_TERMS, "urldecode")                               \
    X(F_URL_ENCODE, 221, LRUrlencodeFunction, FN_TERMS, "urlencode")                               \
    X(F_URL_STATUS, 222, LRUrlstatusFunction, FN_TERMS, "urlstatus")                               \
    X(F_VALUE, 223, LRValueFunction, FN_OWN, "value")                                              \
    X(F_VARIABLE_NAMES, 224, LRVariablenamesFunction, FN_OWN, "variablenames")                     \
    X(F_VERSION, 225, LRVersionFunction, FN_OWN, "version")                                        \
    X(F_WAIT_DEPTH, 226, LRWaitdepthFunction, FN_OWN, "waitdepth")                                 \
    X(F_WEEKDAY_NAMES, 227, LRWeekdaynamesFunction, FN_OWN, "weekdaynames")                        \
    X(F_WITHIN, 229, LRWithinFunction, FN_OWN, "within")                                           \
    X(F_WORD_OFFSET, 230, LRWordoffsetFunction, FN_TERMS, "wordoffset")                            \
    X(F_DELETE_REGISTRY, 231, LRDeleteregistryFunction, FN_TERMS, "deleteregistry")

// The underlying type is the same uint16_t that newFunction takes, and as the enum is unscoped, a
// name converts to that argument without a cast. The numbers are written out in the rows and are
// not consecutive: 0, 94, 95, 169 and 228 have no name, and the highest is 231. An array indexed
// directly by these numbers thus needs 232 slots and something to put in the five empty ones, and
// a loop over the range meets values that no enumerator has. Counting the rows does not give the
// upper bound.
enum LRFunctionNumber : uint16_t {
// Takes the first two fields of a row and lets the variadic part swallow the class, the form and
// the spellings, whose count differs from row to row. For example, X(F_LEN, 93, LRLenFunction,
// FN_TERMS, "len", "length") becomes F_LEN = 93, and the rest vanishes. Because the class names
// are dropped before the compiler sees them, the numbers can be used without any function class
// being declared. An expansion that does use the class field needs the declarations of those
// classes first. The comma left after the last row is allowed in an enum.
#define LR_FUNCTION_NUMBER(name, number, ...) name = number,
    // The enum rejects a repeated name but accepts a repeated number, so take a free number for a
    // new row. Rows follow the numbers, not the alphabet: "colornames" (32) stands before "cmdkey"
    // (33), so a lookup by spelling cannot rely on row order. Nor should a spelling occur in two
    // rows, as one word would then have two numbers. Similar words may be separate functions:
    // "ctrlkey" belongs to F_COMMAND_KEY (33), but "controlkey" to F_CONTROL_KEY (38). Classes are
    // named after a row's first spelling, which can differ from the F_ name, as with F_TOP_STACK
    // and LRCurrentwindowFunction.
    LR_FUNCTIONS(LR_FUNCTION_NUMBER)
#undef LR_FUNCTION_NUMBER
};
