#pragma once
// A control's saved state: named values in the order the control exchanges them, the same
// routine filling the state when saving and reading it when loading. Loading takes each
// name's next stored value in turn, so a name exchanged twice keeps two entries; a value that
// is missing, unreadable or of another type gives the default.
#include <QByteArray>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

namespace huefade2 {

class PropExchange {
public:
    // Saving: starts empty. Loading: reads `state` (an empty or unreadable one loads defaults).
    static PropExchange forSaving();
    static PropExchange forLoading(const QByteArray& state);

    bool isLoading() const { return m_loading; }

    // The version the state was written with (high word major, low word minor). Saving
    // writes `current`; loading returns the stored one, or `current` when there is none.
    std::uint32_t exchangeVersion(std::uint32_t current);

    void exchange(const QString& name, std::int32_t& value, std::int32_t defaultValue);
    void exchange(const QString& name, std::uint32_t& value, std::uint32_t defaultValue);
    void exchange(const QString& name, std::int16_t& value, std::int16_t defaultValue);
    void exchange(const QString& name, bool& value, bool defaultValue);
    void exchange(const QString& name, QString& value, const QString& defaultValue);
    void exchange(const QString& name, QFont& value, const QFont& defaultValue);
    // A picture; the default is none.
    void exchange(const QString& name, QPixmap& value);

    // The saved state, for the container to keep and hand back.
    QByteArray data() const;
    // The entries in order (for a container that shows or checks them).
    const std::vector<std::pair<QString, QVariant>>& entries() const { return m_entries; }

private:
    explicit PropExchange(bool loading) : m_loading(loading) {}
    // Loading: the next stored value of `name` not taken yet, or an invalid variant.
    QVariant take(const QString& name);
    template <class T> void exchangeNumber(const QString& name, T& value, T defaultValue);

    bool m_loading;
    std::vector<std::pair<QString, QVariant>> m_entries;
    std::vector<bool> m_taken;
};

} // namespace huefade2
