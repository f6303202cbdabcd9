/*
 * Announcements go straight out as a signal while no Hold is alive. Under a Hold they are
 * collected, one entry per part in order of first arrival, and sent when the last Hold ends. The
 * hold count and the waiting list live in the one instance.
 */
#include "editor/project/ModelChanges.h"

#include "editor/project/ProjectStateData.h"

#include <utility>

namespace ov {

ModelChanges& ModelChanges::instance()
{
    static ModelChanges changes;
    return changes;
}

ModelChanges::Hold::Hold() { ++instance().m_holds; }

ModelChanges::Hold::~Hold() { instance().release(); }

void ModelChanges::tell(ModelPart part)
{
    if (m_holds == 0) {
        emit changed(part);
        return;
    }
    if (!m_held.contains(part)) m_held.append(part);
}

void ModelChanges::release()
{
    if (--m_holds > 0) return;
    // A view that reads the model may announce again; that goes out at once.
    const QList<ModelPart> held = std::exchange(m_held, {});
    for (ModelPart part : held)
        emit changed(part);
}

void announceChange(ModelPart part, MarksProject marks)
{
    // Set before the signal goes out, so a view that reads the flag while handling it already sees
    // the project as changed.
    if (marks == MarksProject::Yes) stateData().bProjectChanged = true;
    ModelChanges::instance().tell(part);
}

} // namespace ov
