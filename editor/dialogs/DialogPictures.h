#pragma once
// Implemented in DialogPictures.cpp. The common dialog picture of the dialog boxes tab, the
// fourteen standard pictures of each dialog style, the carry-over of a new common picture to the
// dialog boxes' own pictures, and the tooltips that describe it. The main window's halves are in
// ov::MainForm, the rules of the tab's buttons in ov::DialogBoxes.

#include <QString>
#include <QStringList>

#include <functional>

namespace ov::DialogBoxes {

inline constexpr int StandardPictureCount = 14;

// "<editor folder>\Res\SetupDef-<n>.bmp" (own style) or "...\SetupDef-MSI-<n>.bmp".
QString StandardPicturePath(int n, bool windowsInstaller);
QString StandardPictureName(int n, bool windowsInstaller);
// The description of standard picture n (1..14) of a style.
QString StandardPictureDescription(int n, bool windowsInstaller);
// A path holding "\Res\SetupDef-" (any case).
bool IsStandardPicture(const QString& path);
// The file name part of a Windows path (after the last "\").
QString fileNamePart(const QString& path);
// n when the file name is "SetupDef-<n>.bmp" (or the MSI name), any case; 0 otherwise.
int StandardPictureNumber(const QString& fileName, bool windowsInstaller);

// What the tab shows of the common picture beside MainFormState's path.
struct DlgBitmapControls {
    QString namePart;   // tDlgBitmapFilename_NamePart
    QString pathTip;    // tooltip of the name box and DlgBitmapFNameLabel
    QString pictureTip; // tooltip of PictureDlgBitmap
};
DlgBitmapControls& dlgBitmapControls();

// Whether a picture file can be shown: the windows install Qt's bitmap reader; the default reads
// the bitmap file header.
enum class PictureLoad { Ok, NotFound, NotBitmap };
using PictureProbe = std::function<PictureLoad(const QString& path)>;
PictureProbe setPictureProbe(PictureProbe probe); // returns the one before; empty = the default
PictureLoad probePicture(const QString& path);

// A picture the author chose for a dialog box: a bitmap that loads is true; anything else gets
// the "not a bitmap picture" message and false.
bool CheckChosenPicture(const QString& path);
// "&Select..." of a dialog editor, after the file dialog: a bitmap that loads becomes the label's
// path and its folder sLastDlgPictureDir; true when the label changed.
bool AcceptChosenPicture(const QString& chosen, QString& label);

// Before a preview shows a picture: a missing file or folder gets "Picture file doesn't exists! Can
// not preview.", a file that does not load "Unexpected error! Can not preview."; true when it loads.
bool CheckPreviewPicture(const QString& path);

// "Browse..." after the file dialog ("" = Cancel): checks the file first; a bitmap becomes the
// common picture, is carried over and marks the project changed. True when it changed.
bool BrowseDlgBitmap(const QString& chosen);

// "Gallery...": the chooser's entries (descriptions 1..14 of the current style), the entry to
// start on for the name box's file name, and the picture an entry stands for.
QStringList GalleryEntries();
int GalleryStartIndex(const QString& namePart);
QString GalleryPicturePath(int index); // own or Windows Installer picture by the tab's style
// The chooser's OK with entry `index` (-1 none): sets the standard picture. False changes nothing.
bool GalleryChosen(bool okPressed, int index);

} // namespace ov::DialogBoxes

namespace ov::MainForm {

// Makes sFilename the common dialog picture and carries it over; a missing or unreadable file
// gets its error box (the path stays).
void SetStandardPictureForDialogBoxes(const QString& sFilename);
// The description when the file name is standard picture n of the current style, else "".
QString GetDescOfStandardPictureForDialogBoxes(const QString& sFilename);
void SetTextForDlgBitmapControls(const QString& sFilename);
void SetTipTextForDlgBitmap(const QString& sFilename);
// Asks whether own dialog pictures are replaced too (only when one of the seven is own).
bool AskReplaceOwnPictures();
// The carry-over of a new common picture P to the dialog boxes' own pictures.
void CarryOverDialogPicture(const QString& P);

} // namespace ov::MainForm
