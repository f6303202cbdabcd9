/*
 * Reads and rewrites the flags text of a file row, which holds letters and marks and, from the
 * first colon on, a suffix. TicksOf turns the letters into check box states, Tick keeps exclusive
 * boxes apart, and CopyLettersOf writes states back as letters for WithCopyLetters to put into the
 * flags. The functions share no state: apart from Tick, which changes the ticks it is given, they
 * return new values.
 */
#include "editor/contents/CopyOptions.h"

namespace ov::FileInstallFlags {

QString LettersPart(const QString& flags)
{
    const qsizetype colon = flags.indexOf(QLatin1Char(':'));
    return colon < 0 ? flags : flags.left(colon);
}

QString Suffix(const QString& flags)
{
    const qsizetype colon = flags.indexOf(QLatin1Char(':'));
    // The colon stays with the suffix, so LettersPart and Suffix joined give the flags again:
    // "D:x" splits into "D" and ":x".
    return colon < 0 ? QString() : flags.mid(colon);
}

void Tick(Ticks& ticks, Box box, bool on)
{
    ticks[box] = on;
    // D, V and N exclude one another, but only ticking clears the others; unticking one may leave
    // all three off.
    if (on && (box == D || box == V || box == N)) {
        for (Box other : {D, V, N})
            if (other != box) ticks[other] = false;
    }
}

Ticks TicksOf(const QString& flags)
{
    const QString letters = LettersPart(flags);
    Ticks ticks{};
    // Going through Tick means that if the text holds several of D, V and N, the one latest in
    // CopyLetters wins, whatever their order in the text.
    for (std::size_t i = 0; i < CopyLetters.size(); ++i)
        if (letters.contains(QChar(CopyLetters[i]))) Tick(ticks, static_cast<Box>(i), true);
    return ticks;
}

QString CopyLettersOf(Ticks ticks, bool singleDao2535)
{
    // This comes before the letters are written, so V with E ticked comes out as D without E.
    if (singleDao2535 && ticks[V]) {
        ticks[V] = false;
        ticks[D] = true;
    }
    QString out;
    for (Box b : {D, V, N, X, R, A, S, W, P, B})
        if (ticks[b]) out += QChar(CopyLetters[b]);
    if (ticks[V] && ticks[E]) out += u'E';
    if (ticks[Star]) out += u'*';
    return out;
}

QString WithCopyLetters(const QString& flags, const QString& letters)
{
    const QString own = LettersPart(flags);
    QString out = letters + Suffix(flags);
    if (own.contains(u'5')) out += u'5';
    if (own.contains(u'6')) out += u'6';
    if (own.contains(u'+') && !out.contains(u'+')) out += u'+';
    return out;
}

int OSIndexOf(const QString& flags)
{
    int index = 0;
    if (flags.contains(u'5')) index = 1;
    // Tested last, so 6 wins when both digits are present.
    if (flags.contains(u'6')) index = 2;
    return index;
}

QString WithOSIndex(const QString& flags, int osIndex)
{
    QString out = flags;
    out.remove(u'5');
    out.remove(u'6');
    if (osIndex == 1) out += u'5';
    if (osIndex == 2) out += u'6';
    return out;
}

bool HasRunAsAdminMark(const QString& flags) { return flags.contains(u'+'); }

QString WithRunAsAdminMark(const QString& flags)
{
    QString out = flags;
    if (!out.contains(u'+')) out += u'+';
    // One pass only halves a run of marks, "++++" to "++", hence the loop until a single one is
    // left.
    while (out.contains(QLatin1String("++")))
        out.replace(QLatin1String("++"), QLatin1String("+"));
    return out;
}

QString WithoutRunAsAdminMark(const QString& flags)
{
    QString out = flags;
    out.remove(u'+');
    return out;
}

} // namespace ov::FileInstallFlags
