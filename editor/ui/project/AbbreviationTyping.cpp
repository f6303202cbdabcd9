#include "editor/ui/project/AbbreviationTyping.h"

#include <QCompleter>
#include <QLineEdit>
#include <QObject>

#include <utility>

namespace ov::ui {

namespace {

// One box's offer: the whole name shown and how much of it the author has typed.
class AbbreviationOffer final : public QObject {
public:
    AbbreviationOffer(QLineEdit& box, Abbreviations abbreviations)
        : QObject(&box), m_box(box), m_abbreviations(abbreviations), m_before(box.text())
    {
        connect(&box, &QLineEdit::textEdited, this, &AbbreviationOffer::edited);
        connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) {
            // A change the author did not type ends the offer. (An edit the handler answered is
            // announced once more afterwards with the text as typed: not what the box holds.)
            if (text != m_box.text() || text == m_before) return;
            m_before = text;
            m_offer.clear();
        });
    }

private:
    void edited(const QString& text)
    {
        const QString before = std::exchange(m_before, text);
        if (const std::optional<QString> shown = answer(before, text)) {
            m_before = *shown;
            m_box.setText(m_before);
            if (m_offer.isEmpty())
                m_box.setCursorPosition(int(m_before.size()));
            else
                m_box.setSelection(int(m_typed), int(m_offer.size() - m_typed));
        }
    }

    // The text the box shows after the author's edit, nothing when it keeps the edit; m_offer
    // and m_typed hold the offer that stays open.
    std::optional<QString> answer(const QString& before, const QString& text)
    {
        const QString offer = std::exchange(m_offer, QString());
        if (!offer.isEmpty()) {
            const QStringView typed = QStringView(offer).left(m_typed);
            if (text.size() == m_typed + 1 && text.startsWith(typed)) {
                const QChar next = text.back();
                if (next == offer.at(m_typed)) {
                    // One of the name's own letters: taken.
                    if (++m_typed < offer.size()) m_offer = offer;
                    return offer;
                }
                // Anything else follows the whole name; a name ending in "\" takes no second one.
                return next == QLatin1Char('\\') && offer.endsWith(QLatin1Char('\\')) ? offer : offer + next;
            }
            // Deleting the offered rest leaves what the author typed.
            if (text == typed) return std::nullopt;
        }
        // A deletion never expands: Backspace after "%PRO" leaves "%PR".
        if (text.size() <= before.size()) return std::nullopt;
        const std::optional<QString> whole = m_abbreviations(text);
        if (!whole || *whole == text) return std::nullopt;
        if (!whole->startsWith(text)) return whole;
        // A folder the box's own list completes this text to is offered by the list.
        if (QCompleter* list = m_box.completer(); list && list->completionMode() == QCompleter::InlineCompletion) {
            list->setCompletionPrefix(text);
            if (!list->currentCompletion().isEmpty()) return std::nullopt;
        }
        m_offer = *whole;
        m_typed = text.size();
        return whole;
    }

    QLineEdit& m_box;
    Abbreviations m_abbreviations;
    QString m_before; // the box's text before the author's next edit
    QString m_offer;  // the whole name offered, "" when none is
    qsizetype m_typed = 0;
};

} // namespace

void typeAbbreviations(QLineEdit& box, Abbreviations abbreviations) { new AbbreviationOffer(box, abbreviations); }

} // namespace ov::ui
