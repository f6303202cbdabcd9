#pragma once
// Implemented in ProjectData.cpp.
// The setup screen's design: screen size, background, title, text and RTF boxes, pictures,
// animation, logotype, gauge and sound.
// A group of the project data block (ProjectData.h); a unit includes only the groups it reads.

#include "editor/project/ProjectDataGroup.h"

#include <QString>
#include <QtGlobal>

// The group's fields in declaration order, as in OV_PROJECT_DATA_FIELDS.
#define OV_PROJECT_DESIGN_FIELDS(F, A)                                                                                 \
    /* Setup screen: DesScreen */                                                                                      \
    F(bool, bScreenUserScreen)                                                                                         \
    F(bool, bNoScreen)                                                                                                 \
    F(bool, bSetSizePercent)                                                                                           \
    F(bool, bSetSizeAbsolute)                                                                                          \
    F(qint16, iUser_DesSizeInPercent)                                                                                  \
    F(QString, sUser_DesWidth)                                                                                         \
    F(QString, sUser_DesHeight)                                                                                        \
    F(QString, sUser_DesMinWidth)                                                                                      \
    F(qint16, iUser_ScreenPosition)                                                                                    \
    F(bool, bUser_ShowCap)                                                                                             \
    F(QString, sUser_Cap)                                                                                              \
    /* DesBackground */                                                                                                \
    F(qint16, iDesBackgroundType)                                                                                      \
    F(qint32, lBackColor1)                                                                                             \
    F(qint32, lBackColor2)                                                                                             \
    F(qint16, iBlendDirection)                                                                                         \
    F(QString, sBlendDepth)                                                                                            \
    F(QString, sDesBackgroundPictureFilename)                                                                          \
    F(bool, bDesBackgroundStretchPicture)                                                                              \
    /* DesTitle and DesTitleUnderline */                                                                               \
    F(QString, sTitleText)                                                                                             \
    F(qint32, lTitleForeColor)                                                                                         \
    F(qint16, iTitleAlignment)                                                                                         \
    F(bool, bTitleShadow)                                                                                              \
    F(QString, sTitleCharInterSpace)                                                                                   \
    F(QString, sTitleFontName)                                                                                         \
    F(qint16, iTitleFontSize)                                                                                          \
    F(bool, bTitleFontBold)                                                                                            \
    F(bool, bTitleFontItalic)                                                                                          \
    F(qint16, iUnderlineType)                                                                                          \
    F(qint32, lUnderlineColor1)                                                                                        \
    F(qint32, lUnderlineColor2)                                                                                        \
    F(qint16, iUnderlineHeight)                                                                                        \
    F(qint16, iUnderlineTextOnly)                                                                                      \
    /* DesSubTitle */                                                                                                  \
    F(QString, sSubTitleText)                                                                                          \
    /* DesTextBox */                                                                                                   \
    F(QString, sBoxTitle)                                                                                              \
    F(QString, sBoxText)                                                                                               \
    F(qint32, lBoxBackColor)                                                                                           \
    F(bool, bBoxUseBackColor)                                                                                          \
    F(qint16, iBoxWidth)                                                                                               \
    F(qint16, iBoxHeight)                                                                                              \
    F(bool, bShowTextBox)                                                                                              \
    F(bool, bBoxCenter)                                                                                                \
    F(bool, bBoxPlaceBelowTitle)                                                                                       \
    F(qint16, iBoxXPosTwips)                                                                                           \
    F(qint16, iBoxYPosTwips)                                                                                           \
    F(QString, sBoxTitleFontName)                                                                                      \
    F(qint16, iBoxTitleFontSize)                                                                                       \
    F(bool, bBoxTitleFontBold)                                                                                         \
    F(bool, bBoxTitleFontItalic)                                                                                       \
    F(qint32, lBoxTitleColor)                                                                                          \
    F(QString, sBoxTextFontName)                                                                                       \
    F(qint16, iBoxTextFontSize)                                                                                        \
    F(bool, bBoxTextFontBold)                                                                                          \
    F(bool, bBoxTextFontItalic)                                                                                        \
    F(qint32, lBoxTextColor)                                                                                           \
    /* DesRTFbox */                                                                                                    \
    F(qint16, iRTFboxWidth)                                                                                            \
    F(qint16, iRTFboxHeight)                                                                                           \
    F(qint32, lRTFboxBackColor)                                                                                        \
    F(QString, sRTFfilename)                                                                                           \
    F(bool, bShowRTFbox)                                                                                               \
    F(qint16, iRTFboxXPosTwips)                                                                                        \
    F(qint16, iRTFboxYPosTwips)                                                                                        \
    /* DesPictures: element i holds picture i + 1; element 3 is never used */                                          \
    A(QString, aPictureFilename, 3)                                                                                    \
    A(bool, aUseTransparentBkg, 3)                                                                                     \
    A(bool, aStretchPicture, 3)                                                                                        \
    A(qint16, aPictureWidth, 3)                                                                                        \
    A(qint16, aPictureHeight, 3)                                                                                       \
    A(qint16, aPictureXPosTwips, 3)                                                                                    \
    A(qint16, aPictureYPosTwips, 3)                                                                                    \
    F(qint16, iDesPicturesTransparentColorNr)                                                                          \
    F(qint16, iHidePicturesWhenDialogsShowed)                                                                          \
    /* DesPicturesAnim: element i holds picture i + 1 */                                                               \
    A(QString, aDesPicturesAnimP, 20)                                                                                  \
    F(qint16, iNrAnimPictures)                                                                                         \
    F(bool, bDesPicturesAnimStretchPicture)                                                                            \
    F(qint16, iDesPicturesAnimPictureWidth)                                                                            \
    F(qint16, iDesPicturesAnimPictureHeight)                                                                           \
    F(qint16, iDesPicturesAnimPictureXPosTwips)                                                                        \
    F(qint16, iDesPicturesAnimPictureYPosTwips)                                                                        \
    F(qint16, iIntervalSeconds)                                                                                        \
    /* DesLogotype, DesPercentGauge and DesSound */                                                                    \
    F(QString, sLogotypeFilename)                                                                                      \
    F(bool, bDesLogotypeUseTransparentBkg)                                                                             \
    F(qint16, iDesLogotypeTransparentColorNr)                                                                          \
    F(qint16, iLogotypeAlignment)                                                                                      \
    F(qint16, iLogotypeWMFWidth)                                                                                       \
    F(qint16, iLogotypeWMFHeight)                                                                                      \
    F(qint16, iGaugeAlignmentH)                                                                                        \
    F(qint16, iGaugeAlignmentV)                                                                                        \
    F(QString, sBackSoundFilename)

namespace ov {

// This struct is a base of ProjectData, and designData() returns that part of the single block, so
// a separately created object would not be the project's design. Field names must differ from
// those in the other groups, since the dump reads them through the derived struct. A type used in
// the list needs a matching dumpValue overload in ProjectData.cpp, which has them for QString,
// bool, qint16 and qint32. Colours need qint32: white is 255 + 256 * 255 + 65536 * 255 = 16777215,
// far above the 32767 that a qint16 can hold.
struct ProjectDesignData {
    // F(bool, bNoScreen) becomes "bool bNoScreen{};", so members start as false, 0 or an empty
    // text. The third argument of A is the highest index, not the size: aPictureFilename with 3
    // has four elements, and aDesPicturesAnimP with 20 has 21, where picture 1 is element 0 and
    // picture 21 is element 20. The index operator of std::array does not check its argument, so a
    // picture number must be reduced by one and kept in range by the caller. A type containing a
    // comma cannot be written in the list directly, as the preprocessor would split it into two
    // arguments.
    OV_PROJECT_DESIGN_FIELDS(OV_PROJECT_DATA_DECLARE_FIELD, OV_PROJECT_DATA_DECLARE_ARRAY)
};

// This group of the single project data block.
ProjectDesignData& designData();

} // namespace ov
