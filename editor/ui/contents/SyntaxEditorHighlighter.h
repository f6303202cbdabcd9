#pragma once
// The colouring of a text editor by its scheme (".reg", ".ini", ".regf"): the parts of a line
// the core's scheme rules name, and the lines that would not be taken in an error colour.

#include "editor/contents/SyntaxEditorSchemes.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

namespace ov::ui {

class SyntaxEditorHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit SyntaxEditorHighlighter(QTextDocument* document);

    void setScheme(SyntaxEditorSchemes::Scheme scheme);
    SyntaxEditorSchemes::Scheme scheme() const { return m_scheme; }
    // The format of a part, for tests and pictures.
    const QTextCharFormat& format(SyntaxEditorSchemes::Part part) const { return m_formats[std::size_t(part)]; }

protected:
    void highlightBlock(const QString& text) override;

private:
    SyntaxEditorSchemes::Scheme m_scheme = SyntaxEditorSchemes::Scheme::None;
    std::array<QTextCharFormat, 13> m_formats;
};

} // namespace ov::ui
