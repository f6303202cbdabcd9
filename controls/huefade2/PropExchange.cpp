/*
 * Carries named property values to and from a byte array, with the same exchange calls serving
 * both directions. A saving object collects entries as exchange is called and data() then
 * serialises them; a loading object parses the whole state up front in forLoading, and each
 * exchange call takes its entry by name or falls back to a default. m_loading picks the direction,
 * and m_taken marks the entries already handed out.
 */
#include "PropExchange.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>

namespace huefade2 {

namespace {
constexpr quint32 Magic = 0x48463253; // "HF2S"
const QString VersionName = QStringLiteral("_Version");

// Each entry is its name, a type tag and the value; only these types are ever read, so a
// damaged or hostile state cannot make the reader build anything else.
enum Tag : quint8 { TagInt32 = 1, TagUInt32 = 2, TagInt16 = 3, TagBool = 4, TagString = 5, TagBytes = 6 };

// The tag numbers are part of the saved format, so renumbering them would make existing states
// unreadable. Each case builds the exact type that exchangeNumber later compares against.
bool readValue(QDataStream& in, quint8 tag, QVariant& value)
{
    switch (tag) {
    case TagInt32: {
        qint32 v = 0;
        in >> v;
        value = QVariant::fromValue(v);
        break;
    }
    case TagUInt32: {
        quint32 v = 0;
        in >> v;
        value = QVariant::fromValue(v);
        break;
    }
    case TagInt16: {
        qint16 v = 0;
        in >> v;
        value = QVariant::fromValue(v);
        break;
    }
    case TagBool: {
        bool v = false;
        in >> v;
        value = QVariant::fromValue(v);
        break;
    }
    case TagString: {
        QString v;
        in >> v;
        value = QVariant::fromValue(v);
        break;
    }
    case TagBytes: {
        QByteArray v;
        in >> v;
        value = QVariant::fromValue(v);
        break;
    }
    default:
        // The length of an unknown value can't be known, so nothing after it can be located and
        // the caller stops reading.
        return false;
    }
    // A value cut short by the end of the data sets the stream status, which turns it into a
    // failure here.
    return in.status() == QDataStream::Ok;
}

void writeValue(QDataStream& out, const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
        out << quint8(TagInt32) << value.value<qint32>();
        break;
    case QMetaType::UInt:
        out << quint8(TagUInt32) << value.value<quint32>();
        break;
    case QMetaType::Short:
        out << quint8(TagInt16) << value.value<qint16>();
        break;
    case QMetaType::Bool:
        out << quint8(TagBool) << value.value<bool>();
        break;
    case QMetaType::QString:
        out << quint8(TagString) << value.value<QString>();
        break;
    // Of the types exchangeNumber is used with here, only QByteArray gets this far. A new type
    // needs its own tag and a case in both readValue and writeValue, or it would be stored as
    // bytes.
    default:
        out << quint8(TagBytes) << value.value<QByteArray>();
        break;
    }
}

} // namespace

PropExchange PropExchange::forSaving() { return PropExchange(false); }

PropExchange PropExchange::forLoading(const QByteArray& state)
{
    PropExchange px(true);
    QDataStream in(state);
    // Must match the version set in data(); left unset, the encoding would follow the Qt release
    // in use.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    in >> magic;
    // An empty state fails the read as well, and the exchange then has no entries, so each
    // property gets its default.
    if (in.status() != QDataStream::Ok || magic != Magic) return px;
    // Entries one by one, so a damaged tail loses only itself.
    while (!in.atEnd()) {
        QString name;
        quint8 tag = 0;
        QVariant value;
        in >> name >> tag;
        if (in.status() != QDataStream::Ok || !readValue(in, tag, value)) break;
        px.m_entries.emplace_back(std::move(name), std::move(value));
    }
    // Runs parallel to m_entries, so it is sized only once the number of entries is final; take
    // indexes both with the same i.
    px.m_taken.assign(px.m_entries.size(), false);
    return px;
}

QByteArray PropExchange::data() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic;
    for (const auto& [name, value] : m_entries) {
        out << name;
        writeValue(out, value);
    }
    return bytes;
}

// Marks an entry as used so that a repeated name yields its values in stored order: the first call
// gets the first entry, the second call the next. When none is left the result is an invalid
// QVariant.
QVariant PropExchange::take(const QString& name)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_taken[i] || m_entries[i].first != name) continue;
        m_taken[i] = true;
        return m_entries[i].second;
    }
    return {};
}

// Also carries text and byte arrays, despite its name; the font and pixmap overloads go through it
// too.
template <class T> void PropExchange::exchangeNumber(const QString& name, T& value, T defaultValue)
{
    if (!m_loading) {
        m_entries.emplace_back(name, QVariant::fromValue<T>(value));
        return;
    }
    QVariant stored = take(name);
    // The type must match exactly, with no conversion: a value saved as int16 and asked for as
    // int32 gives the default. A missing entry fails the same test, since an invalid QVariant has
    // no type.
    value = stored.metaType() == QMetaType::fromType<T>() ? stored.value<T>() : defaultValue;
}

std::uint32_t PropExchange::exchangeVersion(std::uint32_t current)
{
    // Saving stores and returns the current version. Loading returns the stored one, or the
    // current one when the state holds none.
    std::uint32_t version = current;
    exchangeNumber<std::uint32_t>(VersionName, version, current);
    return version;
}

void PropExchange::exchange(const QString& name, std::int32_t& value, std::int32_t defaultValue)
{
    exchangeNumber(name, value, defaultValue);
}

void PropExchange::exchange(const QString& name, std::uint32_t& value, std::uint32_t defaultValue)
{
    exchangeNumber(name, value, defaultValue);
}

void PropExchange::exchange(const QString& name, std::int16_t& value, std::int16_t defaultValue)
{
    exchangeNumber(name, value, defaultValue);
}

void PropExchange::exchange(const QString& name, bool& value, bool defaultValue)
{
    exchangeNumber(name, value, defaultValue);
}

void PropExchange::exchange(const QString& name, QString& value, const QString& defaultValue)
{
    exchangeNumber(name, value, defaultValue);
}

void PropExchange::exchange(const QString& name, QFont& value, const QFont& defaultValue)
{
    // When loading, this text is only a placeholder that exchangeNumber overwrites.
    QString text = value.toString();
    exchangeNumber(name, text, QString());
    if (!m_loading) return;
    // Parsed into a separate font, so text that fails to parse cannot leave value half changed.
    QFont loaded;
    value = !text.isEmpty() && loaded.fromString(text) ? loaded : defaultValue;
}

void PropExchange::exchange(const QString& name, QPixmap& value)
{
    QByteArray png;
    // A null pixmap is saved as an empty byte array, which loads back as a null pixmap.
    if (!m_loading && !value.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        value.save(&buffer, "PNG");
    }
    exchangeNumber(name, png, QByteArray());
    if (!m_loading) return;
    QPixmap loaded;
    // There is no default picture: a missing, empty or undecodable entry replaces whatever value
    // held with a null pixmap.
    if (png.isEmpty() || !loaded.loadFromData(png, "PNG")) loaded = QPixmap();
    value = loaded;
}

} // namespace huefade2
