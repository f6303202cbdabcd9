/*
 * Checks how addresses are found in a message, how its length is counted, how it is handed to the
 * browser and how account values are stored. The poster is given its browser opener as a callback,
 * so no browser starts, and the callback's answer decides whether posting succeeds. The count
 * builds on the address search, as each address found is reckoned at a fixed length when
 * shortening is on. Account values are written in one protected form but read back in two older
 * forms as well.
 */
#include "editor/shell/TwitterPoster.h"

#include "editor/project/Korb2000Bindings.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace {

using namespace ov::shell;

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(TwitterPosterUrls, FindsTheFirstTwoAddresses)
{
    struct Case {
        const char* message;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"no address here", "", ""},
        {"see http://a.example/x now", "http://a.example/x", ""},
        {"www.b.example and https://c.example/p?q=1", "www.b.example", "https://c.example/p?q=1"},
        {"https://www.d.example/ then www.e.example", "https://www.d.example/", "www.e.example"},
        {"line http://f.example\nwww.g.example\r\nhttp://h.example", "http://f.example", "www.g.example"},
        {"http://end.example", "http://end.example", ""},
    };
    TwitterPoster poster([](const QString&) { return true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Preset so that a result left untouched shows up: the search has to empty both when it
        // finds nothing.
        QString u1 = S("stale"), u2 = S("stale");
        poster.FindUrls(S(c.message), u1, u2);
        EXPECT_EQ(u1, S(c.first));
        EXPECT_EQ(u2, S(c.second));
    }
}

TEST(TwitterPosterCount, CountTable)
{
    // 23 characters and 17 more make the 40 that the sums below rely on.
    const QString url40 = S("http://www.example.com/") + QString(17, u'p');
    ASSERT_EQ(url40.size(), 40);
    const QString url25 = S("https://abc.example/") + S("12345");
    const QString url25long = url25 + S("/deeper");
    struct Case {
        QString message;
        bool shorten;
        QString label;
        bool tooLong;
    };
    // With shortening on and an address present, the label adds the count with each address taken
    // as 22: 110 + 40 gives 150, and 110 + 22 gives 132. That second count then decides whether
    // the message is too long; 140 still fits. For the two addresses of 25 and 32 characters, 25 +
    // 1 + 32 is 58 and 22 + 1 + 22 is 45.
    const Case cases[] = {
        {QString(141, u'a'), false, S("141"), true},
        {QString(140, u'a'), false, S("140"), false},
        {QString(141, u'a'), true, S("141"), true}, // no address: n alone
        {QString(110, u'a') + url40, true, S("150  (132)"), false},
        {QString(110, u'a') + url40, false, S("150"), true},
        // The same address twice counts 22 twice.
        {url40 + S(" ") + url40, true, S("81  (45)"), false},
        // One address beginning with the other is still counted whole.
        {url25 + S(" ") + url25long, true, S("58  (45)"), false},
        {QString(120, u'a') + S(" ") + url40, true, S("161  (143)"), true},
    };
    TwitterPoster poster([](const QString&) { return true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const TwitterCount count = twitterCharCount(c.message, c.shorten, poster);
        EXPECT_EQ(count.label, c.label);
        EXPECT_EQ(count.tooLong, c.tooLong);
    }
}

TEST(TwitterPosterPost, HandsTheComposePageToTheBrowser)
{
    QStringList opened;
    bool answer = true;
    TwitterPoster poster([&](const QString& address) {
        opened << address;
        return answer;
    });
    const QString message = S("Grüße & more: https://x.example/?a=1#b");
    EXPECT_EQ(poster.ShortenUrls(message, 1), message);
    EXPECT_TRUE(poster.PostMessage(message));
    EXPECT_EQ(poster.GetErrorCode(), 0);
    // Asserted rather than expected, because the lines below index the list.
    ASSERT_EQ(opened.size(), 1);
    const QString prefix = S("https://twitter.com/intent/tweet?text=");
    ASSERT_TRUE(opened[0].startsWith(prefix));
    const QString encoded = opened[0].mid(prefix.size());
    // A bare & would end the text parameter and a bare # would start the fragment, cutting the
    // message short in both cases.
    EXPECT_FALSE(encoded.contains(u' ') || encoded.contains(u'&') || encoded.contains(u'#'));
    EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toLatin1()), message);

    // From here the opener refuses, which has to surface as a false return, an error code and a
    // readable status.
    answer = false;
    EXPECT_FALSE(poster.PostMessage(S("x")));
    EXPECT_EQ(poster.GetErrorCode(), TwitterNotHandedOver);
    QString status;
    poster.GetStatusText(status);
    EXPECT_EQ(status, S("The message could not be handed to your web browser."));
}

TEST(TwitterAccountValues, ProtectRoundTripAndLegacyForms)
{
    using namespace EncryptDecrypt;
    for (const QString& text : {S("someone"), S("pässwörd with blanks"), S("x")}) {
        const QString stored = ProtectAccountValue(text);
        EXPECT_TRUE(stored.startsWith(S(AccountProtectedMarker))) << text.toStdString();
        // A short text may turn up in the encoding by chance.
        if (text.size() > 4) {
            EXPECT_FALSE(stored.contains(text));
        }
        EXPECT_EQ(UnprotectAccountValue(stored), text);
    }
    // An empty value stays empty and gets no marker.
    EXPECT_EQ(ProtectAccountValue({}), QString());

    QString scrambled = S("legacyuser");
    ov::KORB2000::CryEncryptStr(scrambled, LegacyAccountKey);
    // If scrambling changed nothing, the first case below would pass without testing the older
    // form.
    ASSERT_NE(scrambled, S("legacyuser"));
    struct Case {
        QString stored;
        QString read;
    };
    // The start of the stored text decides how it is read. Text with neither prefix is returned as
    // it stands, while a marked value that cannot be decoded gives an empty string instead of the
    // raw text.
    const Case cases[] = {
        {S("ENCRYPTED:") + scrambled, S("legacyuser")},
        {S("plainvalue"), S("plainvalue")},
        {S("encrypted:abc"), S("encrypted:abc")},                           // the prefix is compared case-sensitively
        {S(AccountProtectedMarker) + S("bm90IHByb3RlY3RlZA=="), QString()}, // cannot be unprotected
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnprotectAccountValue(c.stored), c.read) << c.stored.toStdString();
}

} // namespace
