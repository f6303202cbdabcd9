#pragma once
// What the Registry tab (3) and the INI files tab (4) share: a text editor whose text the model
// follows after every change (so a save or a build reads the current text), its key handling,
// the Edit commands, the "Variables..." button and the fit of the page to its tab.

#include "editor/project/ModelChanges.h"
#include "editor/ui/shell/MainTabPage.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

class QPushButton;

namespace ov::ui {

class SyntaxEditor;

class RegistryIniPage : public QWidget, public MainTabPage, public EditTarget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RegistryIniPage)
public:
    ~RegistryIniPage() override;
    QWidget* widget() override { return this; }
    void readModel() override;
    EditTarget* editTarget() override { return this; }

    void cut() override;
    void copy() override;
    void paste() override;
    void undo() override;
    void redo() override;

    SyntaxEditor* editor() const { return m_editor; }
    QString& modelText() const { return *m_model; }

    // The key-down rule of both editors: keys 33 to 40 only move; Ctrl+Insert copies and
    // Shift+Insert pastes, each consuming the key; every key but 33 to 40 marks the project
    // changed. True when consumed.
    bool editorKeyDown(int keyCode, int shift);
    // "Variables...": the picked variable's name through the clipboard to the caret.
    void insertVariable();
    // A change of the model's text by a button: the editor shows it, the project is changed.
    void changeText(const std::function<void(QString&)>& change);

protected:
    // The page shows the model's text of the given part and follows its announced changes.
    RegistryIniPage(QWidget* parent, QString& model, ModelPart part);
    // After setupUi: the editor, and the buttons that keep their distance from the right edge.
    void attach(SyntaxEditor* editor, QList<QPushButton*> leftButtons, QList<QPushButton*> rightButtons);
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Anchored {
        QWidget* widget;
        QRect design;
        bool right;
    };
    QString* m_model;
    ModelPart m_part;
    bool m_writing = false; // the editor's own text goes to the model: not read back
    SyntaxEditor* m_editor = nullptr;
    QRect m_editorDesign;
    QSize m_design;
    QList<Anchored> m_buttons;
};

} // namespace ov::ui
