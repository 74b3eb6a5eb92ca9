#include "functions/LRFunctionTable.h"

#include "functions/LRCompressionFunctions.h"
#include "functions/LRConversionFunctions.h"
#include "functions/LRDigestFunctions.h"
#include "functions/LREncodingFunctions.h"
#include "functions/LREventFunctions.h"
#include "functions/LRFormatFunction.h"
#include "functions/LRInfoFunctions.h"
#include "functions/LRMathFunctions.h"
#include "functions/LROperatingSystemFunctions.h"
#include "functions/LRFileFunctions.h"
#include "functions/LRPendingFunctions.h"
#include "functions/LRScriptFunctions.h"
#include "functions/LRSearchFunctions.h"
#include "functions/LRTextFunctions.h"

namespace {

using LRFunctionMaker = LRExpression *(*)();

template <class T>
LRExpression *make()
{
    return new T;
}

struct LRFunctionRow {
    uint16_t which;
    LRFunctionMaker maker;
};

#define ROW(which, cls) {which, make<cls>}

// In function number order.
const LRFunctionRow kFunctionRows[] = {
    ROW(1, LRAbsFunction),
    ROW(2, LRAcosFunction),
    ROW(3, LRAliasreferenceFunction),
    ROW(4, LRAlternatelanguagesFunction),
    ROW(5, LRAnnuityFunction),
    ROW(6, LRAsinFunction),
    ROW(7, LRAtanFunction),
    ROW(8, LRAtan2Function),
    ROW(9, LRAverageFunction),
    ROW(10, LRBackscriptsFunction),
    ROW(11, LRBaseconvertFunction),
    ROW(12, LRBase64decodeFunction),
    ROW(13, LRBase64encodeFunction),
    ROW(14, LRBinarydecodeFunction),
    ROW(15, LRBinaryencodeFunction),
    ROW(16, LRBuildnumberFunction),
    ROW(17, LRCachedurlFunction),
    ROW(18, LRCapslockkeyFunction),
    ROW(19, LRChartonumFunction),
    ROW(20, LRCiphernamesFunction),
    ROW(21, LRClickcharFunction),
    ROW(22, LRClickcharchunkFunction),
    ROW(23, LRClickchunkFunction),
    ROW(24, LRClickfieldFunction),
    ROW(25, LRClickhFunction),
    ROW(26, LRClicklineFunction),
    ROW(27, LRClicklocFunction),
    ROW(28, LRClickstackFunction),
    ROW(29, LRClicktextFunction),
    ROW(30, LRClickvFunction),
    ROW(31, LRClipboardFunction),
    ROW(32, LRColornamesFunction),
    ROW(33, LRCmdkeyFunction),
    ROW(34, LRCommandnamesFunction),
    ROW(35, LRCompoundFunction),
    ROW(36, LRCompressFunction),
    ROW(37, LRConstantnamesFunction),
    ROW(38, LRControlkeyFunction),
    ROW(39, LRCopyresourceFunction),
    ROW(40, LRCosFunction),
    ROW(41, LRDateFunction),
    ROW(42, LRDateformatFunction),
    ROW(43, LRDecompressFunction),
    ROW(44, LRDeleteresourceFunction),
    ROW(45, LRDirectoriesFunction),
    ROW(46, LRDiskspaceFunction),
    ROW(47, LRDnsserversFunction),
    ROW(48, LRDragdestinationFunction),
    ROW(49, LRDragsourceFunction),
    ROW(50, LRDrivernamesFunction),
    ROW(51, LRDrivesFunction),
    ROW(52, LRDropchunkFunction),
    ROW(53, LRLrencryptFunction),
    ROW(54, LREnvironmentFunction),
    ROW(55, LRExistenceFunction),
    ROW(56, LRExpFunction),
    ROW(57, LRExp1Function),
    ROW(58, LRExp10Function),
    ROW(59, LRExp2Function),
    ROW(60, LRExtentsFunction),
    ROW(61, LRFilesFunction),
    ROW(62, LRFlusheventsFunction),
    ROW(63, LRFocusedobjectFunction),
    ROW(64, LRFontlanguageFunction),
    ROW(65, LRFontnamesFunction),
    ROW(66, LRFontsizesFunction),
    ROW(67, LRFontstylesFunction),
    ROW(68, LRFormatFunction),
    ROW(69, LRFoundchunkFunction),
    ROW(70, LRFoundfieldFunction),
    ROW(71, LRFoundlineFunction),
    ROW(72, LRFoundlocFunction),
    ROW(73, LRFoundtextFunction),
    ROW(74, LRFrontscriptsFunction),
    ROW(75, LRFunctionnamesFunction),
    ROW(76, LRGetresourceFunction),
    ROW(77, LRGetresourcesFunction),
    ROW(78, LRGloballocFunction),
    ROW(79, LRGlobalnamesFunction),
    ROW(80, LRHasmemoryFunction),
    ROW(81, LRHeapspaceFunction),
    ROW(82, LRHostaddressFunction),
    ROW(83, LRHostaddresstonameFunction),
    ROW(84, LRHostnameFunction),
    ROW(85, LRHostnametoaddressFunction),
    ROW(86, LRInterruptFunction),
    ROW(87, LRIntersectFunction),
    ROW(88, LRIsnumberFunction),
    ROW(89, LRIsotomacFunction),
    ROW(90, LRItemoffsetFunction),
    ROW(91, LRKeysFunction),
    ROW(92, LRKeysdownFunction),
    ROW(93, LRLenFunction),
    ROW(96, LRLineoffsetFunction),
    ROW(97, LRLnFunction),
    ROW(98, LRLn1Function),
    ROW(99, LRLocallocFunction),
    ROW(100, LRLocalnamesFunction),
    ROW(101, LRLog10Function),
    ROW(102, LRLog2Function),
    ROW(103, LRLongfilepathFunction),
    ROW(104, LRMactoisoFunction),
    ROW(105, LRMachineFunction),
    ROW(106, LRMainstacksFunction),
    ROW(107, LRMatchchunkFunction),
    ROW(108, LRMatchtextFunction),
    ROW(109, LRMatrixmultiplyFunction),
    ROW(110, LRMaxFunction),
    ROW(111, LRMcisendstringFunction),
    ROW(112, LRMd5digestFunction),
    ROW(113, LRMeFunction),
    ROW(114, LRMedianFunction),
    ROW(115, LRMenubuttonFunction),
    ROW(116, LRMenusFunction),
    ROW(117, LRMergeFunction),
    ROW(118, LRMillisecFunction),
    ROW(119, LRMinFunction),
    ROW(120, LRMonthnamesFunction),
    ROW(121, LRMouseFunction),
    ROW(122, LRMousecharFunction),
    ROW(123, LRMousecharchunkFunction),
    ROW(124, LRMousechunkFunction),
    ROW(125, LRMouseclickFunction),
    ROW(126, LRMousecolorFunction),
    ROW(127, LRMousecontrolFunction),
    ROW(128, LRMousehFunction),
    ROW(129, LRMouselineFunction),
    ROW(130, LRMouselocFunction),
    ROW(131, LRMousestackFunction),
    ROW(132, LRMousetextFunction),
    ROW(133, LRMousevFunction),
    ROW(134, LRMovieFunction),
    ROW(135, LRMovingcontrolsFunction),
    ROW(136, LRNumtocharFunction),
    ROW(137, LROffsetFunction),
    ROW(138, LROpenfilesFunction),
    ROW(139, LROpenprocessesFunction),
    ROW(140, LROpenprocessidsFunction),
    ROW(141, LROpensocketsFunction),
    ROW(142, LROpenstacksFunction),
    ROW(143, LRAltkeyFunction),
    ROW(144, LRPeeraddressFunction),
    ROW(145, LRParamFunction),
    ROW(146, LRParamsFunction),
    ROW(147, LRParamcountFunction),
    ROW(148, LRPendingmessagesFunction),
    ROW(149, LRPlatformFunction),
    ROW(150, LRProcessidFunction),
    ROW(151, LRProcessorFunction),
    ROW(152, LRPropertynamesFunction),
    ROW(153, LRQteffectsFunction),
    ROW(154, LRQtversionFunction),
    ROW(155, LRQueryregistryFunction),
    ROW(156, LRRandomFunction),
    ROW(157, LRRecordcompressiontypesFunction),
    ROW(158, LRRecordloudnessFunction),
    ROW(159, LRReplacetextFunction),
    ROW(160, LRResultFunction),
    ROW(161, LRRoundFunction),
    ROW(162, LRScreencolorsFunction),
    ROW(163, LRScreendepthFunction),
    ROW(164, LRScreenlocFunction),
    ROW(165, LRScreennameFunction),
    ROW(166, LRScreenrectFunction),
    ROW(167, LRScreentypeFunction),
    ROW(168, LRScreenvendorFunction),
    ROW(170, LRSecFunction),
    ROW(171, LRSelectedbuttonFunction),
    ROW(172, LRSelectedchunkFunction),
    ROW(173, LRSelectedfieldFunction),
    ROW(174, LRSelectedimageFunction),
    ROW(175, LRSelectedlineFunction),
    ROW(176, LRSelectedlocFunction),
    ROW(177, LRHilitedtextFunction),
    ROW(178, LRSelectedgraphicFunction),
    ROW(179, LRSetregistryFunction),
    ROW(180, LRSetresourceFunction),
    ROW(181, LRShellFunction),
    ROW(182, LRShiftkeyFunction),
    ROW(183, LRShortfilepathFunction),
    ROW(184, LRSinFunction),
    ROW(185, LRSoundFunction),
    ROW(186, LRSpecialfolderpathFunction),
    ROW(187, LRSqrtFunction),
    ROW(188, LRStacksFunction),
    ROW(189, LRStackspaceFunction),
    ROW(190, LRStandarddeviationFunction),
    ROW(191, LRStatroundFunction),
    ROW(192, LRSumFunction),
    ROW(193, LRSyserrorFunction),
    ROW(194, LRSystemversionFunction),
    ROW(195, LRTanFunction),
    ROW(196, LRTargetFunction),
    ROW(197, LRTempnameFunction),
    ROW(210, LRTextheightsumFunction),
    ROW(211, LRTickFunction),
    ROW(212, LRTimeFunction),
    ROW(213, LRLowerFunction),
    ROW(214, LRToupperFunction),
    ROW(215, LRCurrentwindowFunction),
    ROW(216, LRTransposeFunction),
    ROW(217, LRTruncFunction),
    ROW(218, LRUnidecodeFunction),
    ROW(219, LRUniencodeFunction),
    ROW(220, LRUrldecodeFunction),
    ROW(221, LRUrlencodeFunction),
    ROW(222, LRUrlstatusFunction),
    ROW(223, LRValueFunction),
    ROW(224, LRVariablenamesFunction),
    ROW(225, LRVersionFunction),
    ROW(226, LRWaitdepthFunction),
    ROW(227, LRWeekdaynamesFunction),
    ROW(229, LRWithinFunction),
    ROW(230, LRWordoffsetFunction),
    ROW(231, LRDeleteregistryFunction),
};

#undef ROW

constexpr uint16_t kFunctionCount = 233;

// The rows spread over every number, null where there is no class.
struct LRFunctionIndex {
    LRFunctionMaker makers[kFunctionCount] = {};
    LRFunctionIndex()
    {
        for (const LRFunctionRow &row : kFunctionRows)
            makers[row.which] = row.maker;
    }
};

} // namespace

LRExpression *makeFunction(uint16_t which)
{
    static const LRFunctionIndex index;
    if (which < kFunctionCount && index.makers[which] != nullptr)
        return index.makers[which]();
    return new LRExpression;
}
