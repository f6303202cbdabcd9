#pragma once
// The one announcement of a change to the project's model: the file rows, the registry and INI
// lines, the components, or all of it after a reset, New or load. The code that changes the
// model announces it once per command; the views follow the signal, and a change the author
// made marks the project changed.

#include <QList>
#include <QObject>

namespace ov {

enum class ModelPart {
    FileList,   // mainForm().ListViewFiles: rows, selection, column widths
    Registry,   // mainForm().editRegistryList
    IniFiles,   // mainForm().editINIList
    Components, // cComp, tCompName, tCompDir and the components' data
    All,        // the whole project was reset or read
};

// Whether a change counts as the author's edit (bProjectChanged) or only shows the model.
enum class MarksProject { No, Yes };

class ModelChanges : public QObject {
    Q_OBJECT
public:
    static ModelChanges& instance();

    // Keeps the announcements of one command until the outermost hold ends; then each part
    // is told once, so a command of many steps has its views read the model once.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

signals:
    void changed(ov::ModelPart part);

private:
    friend void announceChange(ModelPart part, MarksProject marks);
    void tell(ModelPart part);
    void release();

    int m_holds = 0;
    QList<ModelPart> m_held;
};

// Marks the project changed when asked, then tells the views.
void announceChange(ModelPart part, MarksProject marks);

} // namespace ov
