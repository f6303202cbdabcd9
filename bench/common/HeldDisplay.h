#pragma once
// A connection to the display that lasts as long as this object. An X server started without
// -noreset (xvfb-run's) regenerates itself when its last client leaves, compiling its keymap
// again in a program it starts; with the programs measured as its only clients, every stopped
// program's regeneration would fall into the next program's start.

#include <memory>

namespace bench {

class HeldDisplay {
public:
    HeldDisplay();
    ~HeldDisplay();
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

    bool held() const { return m_display != nullptr; }

private:
    void* m_display = nullptr;
};

} // namespace bench
