#pragma once
// The short message to the author's Twitter account. The poster stands where an outside control
// stood: it finds the addresses in a message, leaves them as they are (the service shortens
// every link itself, to 22 characters), and hands the message to the web browser's compose page,
// where the author posts it. The account's values are kept protected per user.

#include <QString>

#include <functional>

namespace ov::shell {

// Fixed for a build. No keys or secrets live here: the browser's own session posts.
inline constexpr char TwitterApplicationName[] = "Tarnwick Orvane";
inline constexpr char TwitterProfileBaseAddress[] = "https://twitter.com/";
inline constexpr char TwitterComposeAddress[] = "https://twitter.com/intent/tweet?text=";
inline constexpr char TwitterAccountKey[] = "Software\\Tarnwick\\Orvane\\Twitter";
inline constexpr int TwitterMaxMessage = 140;
inline constexpr int TwitterMaxInput = 256;
inline constexpr int TwitterShortUrlLength = 22;
// Result codes: 0 or less posted, 105 too long after shortening, 1001 authentication failed.
inline constexpr int TwitterTooLong = 105;
inline constexpr int TwitterAuthenticationFailed = 1001;
inline constexpr int TwitterNotHandedOver = 2;

class TwitterPoster {
public:
    // Opens an address with the desktop's handler; false when it could not be handed over.
    using Opener = std::function<bool(const QString& address)>;
    explicit TwitterPoster(Opener opener = {});
    virtual ~TwitterPoster() = default;

    // The values the editor hands over before posting (the browser's session does not need them).
    QString applicationName, userName, password;

    // The first and second address ("http://", "https://" or "www." up to a blank or line
    // break), each empty when there is none.
    virtual void FindUrls(const QString& message, QString& url1, QString& url2) const;
    // The message with its addresses as they are: the service shortens them when it posts.
    virtual QString ShortenUrls(const QString& message, int mode) const;
    // Hands the compose page with the message (UTF-8, percent-encoded) to the browser.
    virtual bool PostMessage(const QString& message);
    virtual int GetErrorCode() const { return m_errorCode; }
    virtual void GetStatusText(QString& status) const { status = m_status; }

protected:
    int m_errorCode = 0;
    QString m_status;

private:
    Opener m_opener;
};

// The compose page's address for a message.
QString twitterComposeAddress(const QString& message);

// The message window's count: n, or "n  (m)" when shortening is on and an address was found,
// where m counts every address as 22 characters; tooLong when the counted length passes 140.
struct TwitterCount {
    QString label;
    bool tooLong = false;
};
TwitterCount twitterCharCount(const QString& message, bool shortenUrls, const TwitterPoster& poster);

// The account values U1 and U2 as the registry keeps them.
namespace EncryptDecrypt {
inline constexpr char AccountProtectedMarker[] = "OVDP1:";
inline constexpr int LegacyAccountKey = 47;
// "" for an empty text, and when the protected form does not give the text back.
QString ProtectAccountValue(const QString& text);
// Protected values unprotected ("" when they cannot be); "ENCRYPTED:" values descrambled;
// anything else unchanged.
QString UnprotectAccountValue(const QString& value);
} // namespace EncryptDecrypt

} // namespace ov::shell
