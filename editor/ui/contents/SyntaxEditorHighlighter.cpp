/*
 * Colours a document line by line. The constructor fills a table of formats indexed by part;
 * highlightBlock gets the spans of a line from the rule of the current scheme and applies the
 * table's format to each. Only the INI scheme hands something from one line to the next, through
 * Qt's block state.
 */
#include "editor/ui/contents/SyntaxEditorHighlighter.h"

#include <QColor>

namespace ov::ui {

namespace S = SyntaxEditorSchemes;

namespace {

QTextCharFormat coloured(const QColor& colour, bool bold = false)
{
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold) f.setFontWeight(QFont::Bold);
    return f;
}

} // namespace

SyntaxEditorHighlighter::SyntaxEditorHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    // The enumerator's value is the index, so a new part needs room in the array as well as a
    // format here.
    const auto set = [this](S::Part part, const QTextCharFormat& f) { m_formats[std::size_t(part)] = f; };
    set(S::Part::Action, coloured(QColor(128, 0, 128), true));
    set(S::Part::RootKey, coloured(QColor(0, 0, 192), true));
    set(S::Part::KeyPath, coloured(QColor(0, 0, 160)));
    set(S::Part::Separator, coloured(QColor(96, 96, 96), true));
    set(S::Part::ValueName, coloured(QColor(0, 112, 112)));
    set(S::Part::String, coloured(QColor(160, 64, 0)));
    set(S::Part::Number, coloured(QColor(0, 128, 0)));
    set(S::Part::Binary, coloured(QColor(128, 96, 0)));
    set(S::Part::Comment, coloured(QColor(0, 128, 0)));
    set(S::Part::FileHeader, coloured(QColor(128, 0, 128), true));
    set(S::Part::Section, coloured(QColor(0, 0, 192), true));
    set(S::Part::Variable, coloured(QColor(128, 0, 0), true));
    QTextCharFormat error = coloured(QColor(200, 0, 0));
    error.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    error.setUnderlineColor(QColor(200, 0, 0));
    set(S::Part::Error, error);
}

void SyntaxEditorHighlighter::setScheme(S::Scheme scheme)
{
    if (scheme == m_scheme) return;
    m_scheme = scheme;
    rehighlight();
}

void SyntaxEditorHighlighter::highlightBlock(const QString& text)
{
    QList<S::Span> spans;
    switch (m_scheme) {
    case S::Scheme::None:
        // Qt has cleared the line's formats before this call, so returning at once removes the old
        // colours.
        return;
    case S::Scheme::Registry:
        spans = S::RegistryLineSpans(text);
        break;
    case S::Scheme::Ini: {
        // The block state carries whether a file header stands above the line.
        bool headerSeen = previousBlockState() == 1;
        spans = S::IniLineSpans(text, headerSeen);
        // When this state changes, Qt also highlights the next line again, so editing a header
        // recolours what stands below. The first line sees -1 as the previous state, which counts
        // as no header.
        setCurrentBlockState(headerSeen ? 1 : 0);
        break;
    }
    case S::Scheme::RegisterList:
        spans = S::RegisterListLineSpans(text);
        break;
    }
    for (const S::Span& s : spans)
        setFormat(int(s.start), int(s.length), m_formats[std::size_t(s.part)]);
}

} // namespace ov::ui
