/*
 * Keeps the common dialog picture and passes a new one on to the pictures of the single dialog
 * boxes. A browsed file is probed before anything is stored, while a standard picture has its path
 * stored first and keeps it even when the probe fails. Both ways then meet in
 * CarryOverDialogPicture and end with the picture tooltip. The paths live in the main form state
 * and the project's dialog data; the probe and the shown texts are held in two function-local
 * statics.
 */
#include "editor/dialogs/DialogPictures.h"

#include "editor/dialogs/DialogSelection.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "platform/Messages.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace ov::DialogBoxes {

namespace {

namespace P = orvane::platform;

// Entry n - 1 describes picture n. The array size is fixed by StandardPictureCount: a surplus text
// does not compile, but a missing one would leave a null pointer at the end.
constexpr std::array<const char*, StandardPictureCount> ownDescriptions{
    "Picture 1 - Classic 1",
    "Picture 2 - Classic 2",
    "Picture 3 - Blue theme 1",
    "Picture 4 - Blue theme 2",
    "Picture 5 - Brown theme",
    "Picture 6 - Photo - Computer",
    "Picture 7 - Photo - Computer & coffee cup",
    "Picture 8 - Photo - Computer & woman",
    "Picture 9 - Photo - City",
    "Picture 10 - Illustration - Cogwheels",
    "Picture 11 - Abstract - CDs",
    "Picture 12 - Abstract - Display",
    "Picture 13 - Abstract - Binary",
    "Picture 14 - Abstract - Source code",
};

// Created on first use, so it does not depend on the start-up order of other statics. An empty
// function stands for the built-in header check.
PictureProbe& probeSlot()
{
    static PictureProbe probe;
    return probe;
}

// A Windows bitmap: the file header "BM" and an information header after it.
PictureLoad readBitmapHeader(const QString& path)
{
    const std::string native = text::nativeOf(path);
    std::error_code ec;
    // The error_code overload turns a failing file system query into false instead of an
    // exception. A folder also ends up as NotFound.
    if (native.empty() || !std::filesystem::is_regular_file(native, ec)) return PictureLoad::NotFound;
    std::ifstream in(native, std::ios::binary);
    // 14 bytes of file header plus the 4-byte size field that opens the information header. A file
    // shorter than these 18 bytes fails the read and is no bitmap.
    char header[18] = {};
    if (!in.read(header, sizeof header)) return PictureLoad::NotBitmap;
    if (header[0] != 'B' || header[1] != 'M') return PictureLoad::NotBitmap;
    // The low two bytes of the little-endian header size; the casts keep bytes from 0x80 up from
    // turning negative. Bytes 40 and 0 give 40, which passes, as 12 is the smallest header a
    // bitmap can have.
    const auto infoSize = static_cast<unsigned char>(header[14]) | static_cast<unsigned char>(header[15]) << 8;
    return infoSize >= 12 ? PictureLoad::Ok : PictureLoad::NotBitmap;
}

void showError(const char* message) { P::showMessage(message, "Error", P::MbOk | P::MbIconCritical); }

} // namespace

QString StandardPictureName(int n, bool windowsInstaller)
{
    return (windowsInstaller ? QStringLiteral("SetupDef-MSI-%1.bmp") : QStringLiteral("SetupDef-%1.bmp")).arg(n);
}

QString StandardPicturePath(int n, bool windowsInstaller)
{
    return LoadSaveProjects::ResFolderCapitalized() + QStringLiteral("\\") + StandardPictureName(n, windowsInstaller);
}

QString StandardPictureDescription(int n, bool windowsInstaller)
{
    // Guards the array index below. It also turns the 0 of StandardPictureNumber into an empty
    // text, which the tooltip code takes as "external picture".
    if (n < 1 || n > StandardPictureCount) return {};
    if (windowsInstaller && n == 1) return QStringLiteral("Picture 1 - Classic MSI 1");
    if (windowsInstaller && n == 2) return QStringLiteral("Picture 2 - Classic MSI 2");
    return QString::fromUtf8(ownDescriptions[std::size_t(n - 1)]);
}

bool IsStandardPicture(const QString& path)
{
    // Looks only for this part of the path, so pictures of both styles match and the number is not
    // checked. An empty path does not match.
    return path.contains(QLatin1String("\\Res\\SetupDef-"), Qt::CaseInsensitive);
}

// Without a backslash lastIndexOf gives -1, so mid(0) returns the whole text.
QString fileNamePart(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1); }

// Compares with the fourteen generated names instead of parsing the number, so "SetupDef-03.bmp"
// and "SetupDef-15.bmp" both give 0.
int StandardPictureNumber(const QString& fileName, bool windowsInstaller)
{
    for (int n = 1; n <= StandardPictureCount; ++n)
        if (fileName.compare(StandardPictureName(n, windowsInstaller), Qt::CaseInsensitive) == 0) return n;
    return 0;
}

DlgBitmapControls& dlgBitmapControls()
{
    static DlgBitmapControls controls;
    return controls;
}

PictureProbe setPictureProbe(PictureProbe probe)
{
    // The slot is assigned again right after the move, so its moved-from state is never called.
    // The caller can hand the returned probe back later to restore it.
    PictureProbe before = std::move(probeSlot());
    probeSlot() = std::move(probe);
    return before;
}

PictureLoad probePicture(const QString& path)
{
    if (path.isEmpty()) return PictureLoad::NotFound;
    return probeSlot() ? probeSlot()(path) : readBitmapHeader(path);
}

bool CheckChosenPicture(const QString& path)
{
    if (probePicture(path) == PictureLoad::Ok) return true;
    const QString message = QStringLiteral("The file '%1' is not a bitmap picture (BMP). Choose a BMP file.").arg(path);
    P::showMessage(text::ansi(message), "Select picture", P::MbOk | P::MbIconExclamation);
    return false;
}

bool AcceptChosenPicture(const QString& chosen, QString& label)
{
    // An empty path means the file dialog was cancelled: it returns before the check and so shows
    // no message. The label is untouched whenever the result is false.
    if (chosen.isEmpty() || !CheckChosenPicture(chosen)) return false;
    label = chosen;
    editorSettings().sLastDlgPictureDir = General::GetFolderPart(chosen);
    return true;
}

bool CheckPreviewPicture(const QString& path)
{
    const PictureLoad load = probePicture(path);
    if (load == PictureLoad::Ok) return true;
    showError(load == PictureLoad::NotFound ? "Picture file doesn't exists! Can not preview."
                                            : "Unexpected error! Can not preview.");
    return false;
}

bool BrowseDlgBitmap(const QString& chosen)
{
    // Checked before anything changes, so a file the dialog boxes cannot show is never carried over.
    if (chosen.isEmpty() || !CheckChosenPicture(chosen)) return false;
    MainFormState& m = mainForm();
    m.sDlgBitmapFilename = chosen;
    MainForm::SetTextForDlgBitmapControls(chosen);
    m.PictureDlgBitmap = chosen;
    editorSettings().sLastDlgPictureDir = General::GetFolderPart(chosen);
    MainForm::CarryOverDialogPicture(chosen);
    stateData().bProjectChanged = true;
    MainForm::SetTipTextForDlgBitmap(chosen);
    return true;
}

QStringList GalleryEntries()
{
    QStringList entries;
    for (int n = 1; n <= StandardPictureCount; ++n)
        entries << StandardPictureDescription(n, mainForm().oDlgStyleWindowsInstaller);
    return entries;
}

// Tries the names of both styles, since the box may hold a picture of either. "SetupDef-MSI-5.bmp"
// finds nothing in the first pass and 5 in the second, so entry 4 is selected. Picture 1 and
// unknown names both end at entry 0.
int GalleryStartIndex(const QString& namePart)
{
    for (bool msi : {false, true}) {
        const int n = StandardPictureNumber(namePart, msi);
        if (n >= 2) return n - 1;
    }
    return 0;
}

QString GalleryPicturePath(int index) { return StandardPicturePath(index + 1, mainForm().oDlgStyleWindowsInstaller); }

bool GalleryChosen(bool okPressed, int index)
{
    if (!okPressed || index < 0 || index >= StandardPictureCount) return false;
    MainForm::SetStandardPictureForDialogBoxes(GalleryPicturePath(index));
    return true;
}

} // namespace ov::DialogBoxes

namespace ov::MainForm {

namespace D = ::ov::DialogBoxes;

void SetStandardPictureForDialogBoxes(const QString& sFilename)
{
    MainFormState& m = mainForm();
    // Stored before the probe, so the path stays after a failed load. PictureDlgBitmap then keeps
    // the previous picture and nothing is carried over.
    m.sDlgBitmapFilename = sFilename;
    if (sFilename.isEmpty()) return;
    SetTextForDlgBitmapControls(sFilename);
    const D::PictureLoad load = D::probePicture(sFilename);
    if (load != D::PictureLoad::Ok) {
        D::dlgBitmapControls().pictureTip.clear();
        D::showError(load == D::PictureLoad::NotFound
                         ? "The standard picture is not in the expected folder!"
                         : "Unexpected error occurred when the standard picture was selected!");
        return;
    }
    m.PictureDlgBitmap = sFilename;
    CarryOverDialogPicture(sFilename);
    SetTipTextForDlgBitmap(sFilename);
}

// Only the file name counts, not its folder. A standard picture of the style that is not selected
// gives an empty text.
QString GetDescOfStandardPictureForDialogBoxes(const QString& sFilename)
{
    const bool msi = mainForm().oDlgStyleWindowsInstaller;
    return D::StandardPictureDescription(D::StandardPictureNumber(D::fileNamePart(sFilename), msi), msi);
}

void SetTextForDlgBitmapControls(const QString& sFilename)
{
    D::DlgBitmapControls& c = D::dlgBitmapControls();
    c.namePart = D::fileNamePart(sFilename);
    c.pathTip = QStringLiteral("Path: ") + sFilename;
}

void SetTipTextForDlgBitmap(const QString& sFilename)
{
    QString& tip = D::dlgBitmapControls().pictureTip;
    tip.clear();
    if (sFilename.isEmpty()) return;
    qint32 w = 0, h = 0;
    try {
        // A result of 0 and a BindingError are treated alike: the tooltip is still written, with 0
        // x 0 pixels.
        if (KORB2000::GetPictureFileDimensions(sFilename, w, h) == 0) w = h = 0;
    } catch (const BindingError&) {
        w = h = 0;
    }
    const QString d = GetDescOfStandardPictureForDialogBoxes(sFilename);
    if (d.isEmpty())
        tip = QStringLiteral("External picture  (width: %1 pixels, height: %2 pixels)").arg(w).arg(h);
    else
        tip = QStringLiteral("Name: \"%1\"  (Width: %2 pixels, height: %3 pixels)").arg(d).arg(w).arg(h);
}

namespace {

// Returns pointers into the project's dialog data, so writing through them changes the project
// itself. The uninstall picture is left out because it has a rule of its own.
std::array<QString*, 7> sevenDialogPictures()
{
    ProjectDialogsData& d = dialogsData();
    return {&d.sWelcomeDlgBitmap,         &d.sGeneralDlgBitmap,     &d.sGeneralDlgBitmap2,   &d.sStartInstallDlgBitmap,
            &d.sInstallCompleteDlgBitmap, &d.sNameCompanyDlgBitmap, &d.sUserOptionsDlgBitmap};
}

} // namespace

bool AskReplaceOwnPictures()
{
    bool allStandard = true;
    for (const QString* picture : sevenDialogPictures())
        allStandard = allStandard && D::IsStandardPicture(*picture);
    // No question when there is nothing of the user's to lose. The caller sees the same false as
    // for the answer No, and in both cases replaces standard pictures only.
    if (allStandard) return false;
    namespace P = orvane::platform;
    return P::showMessage("Do you want to replace also your own pictures with this picture?", "Question about pictures",
                          P::MbYesNo | P::MbIconQuestion) == P::IdYes;
}

void CarryOverDialogPicture(const QString& P)
{
    // Asked once and before the loop, because the loop overwrites the very paths the question is
    // decided on. With "C:\Own\logo.bmp" for one box, a standard picture for another and the
    // answer No, only the second is replaced.
    const bool all = AskReplaceOwnPictures();
    for (QString* picture : sevenDialogPictures())
        if (all || D::IsStandardPicture(*picture)) *picture = P;
    // This picture has no part in deciding whether to ask. If the other seven are all standard, an
    // own uninstall picture stays without a question.
    QString& uninstall = dialogsData().sUninstallDlgBitmap;
    // The uninstall program's classic picture (empty) is never replaced.
    if (!uninstall.isEmpty() && (all || D::IsStandardPicture(uninstall))) uninstall = P;
}

} // namespace ov::MainForm
