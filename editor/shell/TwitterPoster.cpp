/*
 * Hands a message to the web browser as a compose address, counts its characters as they would be
 * with shortened addresses, and converts stored account values to and from their protected form.
 * Posting goes through a replaceable opener, and the object keeps the last outcome as an error
 * code and a status text. The counting borrows the poster's address search but posts nothing.
 */
#include "editor/shell/TwitterPoster.h"

#include "editor/project/Korb2000Bindings.h"
#include "platform/Protect.h"

#include <QByteArray>
#include <QUrl>

#include <utility>

namespace ov::shell {

namespace {

// Punctuation does not end an address, so a comma directly after one is counted as part of it.
bool endsAddress(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The first address that starts at or after `from`; its end goes into `end`.
QString nextUrl(const QString& text, qsizetype from, qsizetype& end)
{
    static const QString prefixes[] = {QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("www.")};
    qsizetype start = -1;
    for (const QString& prefix : prefixes) {
        const qsizetype at = text.indexOf(prefix, from, Qt::CaseInsensitive);
        if (at >= 0 && (start < 0 || at < start)) start = at;
    }
    if (start < 0) return {};
    end = start;
    while (end < text.size() && !endsAddress(text[end]))
        ++end;
    return text.mid(start, end - start);
}

} // namespace

TwitterPoster::TwitterPoster(Opener opener) : m_opener(std::move(opener))
{
    if (!m_opener) m_opener = [](const QString& address) { return KORB2000::ShellExecuteOpen(address); };
}

void TwitterPoster::FindUrls(const QString& message, QString& url1, QString& url2) const
{
    qsizetype end = 0;
    url1 = nextUrl(message, 0, end);
    // The start is passed by value, so end can serve as both start and result. The search resumes
    // behind the first address; a third one is not looked for.
    url2 = url1.isEmpty() ? QString() : nextUrl(message, end, end);
}

QString TwitterPoster::ShortenUrls(const QString& message, int) const { return message; }

// Success means that the opener accepted the address, not that anything was posted.
bool TwitterPoster::PostMessage(const QString& message)
{
    const bool handedOver = m_opener(twitterComposeAddress(message));
    m_errorCode = handedOver ? 0 : TwitterNotHandedOver;
    m_status = handedOver ? QStringLiteral("The message was handed to your web browser.")
                          : QStringLiteral("The message could not be handed to your web browser.");
    return handedOver;
}

QString twitterComposeAddress(const QString& message)
{
    // Encoding turns "a b&c" into "a%20b%26c", so characters of the message cannot split the
    // address into further parts.
    return QString::fromLatin1(TwitterComposeAddress) + QString::fromLatin1(QUrl::toPercentEncoding(message));
}

TwitterCount twitterCharCount(const QString& message, bool shortenUrls, const TwitterPoster& poster)
{
    const auto n = message.size();
    if (!shortenUrls) return {QString::number(n), n > TwitterMaxMessage};
    // Lower case lets the case-sensitive replace below catch the same address written differently.
    // Each address counts as 22 characters: a 100 character message with one of 40 shows "100
    // (82)", and the limit is tested against 82.
    QString copy = message.toLower();
    QString url1, url2;
    poster.FindUrls(copy, url1, url2);
    // The longer address first, so one that begins with the other is still counted whole.
    if (url2.size() > url1.size()) std::swap(url1, url2);
    const QString placeholder = QStringLiteral("1234567890123456789012");
    for (const QString& url : {url1, url2})
        if (!url.isEmpty()) copy.replace(url, placeholder);
    const auto m = copy.size();
    if (url1.isEmpty() && url2.isEmpty()) return {QString::number(n), m > TwitterMaxMessage};
    return {QStringLiteral("%1  (%2)").arg(n).arg(m), m > TwitterMaxMessage};
}

namespace EncryptDecrypt {

// An empty result means that there is nothing to store or that protecting failed. The trial decode
// also rejects text that UTF-8 cannot carry, such as half a surrogate pair.
QString ProtectAccountValue(const QString& text)
{
    if (text.isEmpty()) return {};
    const QByteArray plain = text.toUtf8();
    const auto sealed = orvane::platform::protectData(std::string_view(plain.constData(), std::size_t(plain.size())));
    if (!sealed) return {};
    const QString value = QString::fromLatin1(AccountProtectedMarker) +
                          QString::fromLatin1(QByteArray(sealed->data(), qsizetype(sealed->size())).toBase64());
    // Written only when it gives the text back.
    return UnprotectAccountValue(value) == text ? value : QString();
}

// Accepts three forms: marked values, older ones starting with "ENCRYPTED:", and plain text, which
// comes back as it is. A marked value that cannot be opened gives an empty string.
QString UnprotectAccountValue(const QString& value)
{
    const QString marker = QString::fromLatin1(AccountProtectedMarker);
    if (value.startsWith(marker)) {
        const QByteArray sealed = QByteArray::fromBase64(value.mid(marker.size()).toLatin1());
        const auto plain =
            orvane::platform::unprotectData(std::string_view(sealed.constData(), std::size_t(sealed.size())));
        if (!plain) return {};
        return QString::fromUtf8(plain->data(), qsizetype(plain->size()));
    }
    if (value.size() > 2 && value.startsWith(QStringLiteral("ENCRYPTED:"))) {
        // Skips the 10 characters of the prefix; the call then decrypts text in place. A result of
        // 2 characters or fewer counts as failed and the stored value is returned.
        QString text = value.mid(10);
        KORB2000::CryDecryptStr(text, LegacyAccountKey);
        return text.size() > 2 ? text : value;
    }
    return value;
}

} // namespace EncryptDecrypt

} // namespace ov::shell
