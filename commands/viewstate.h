// CViewState: what a front end's board shows and does beside the document: how move numbers are
// shown and which right-click tool is active. Nothing of it is saved. The front end hears of
// every choice, also of one picked again, to repaint (the number mode) or to show the choice
// (both).
#pragma once

#include "commands/numbermode.h"
#include "record/clientdoc.h"

#include <functional>

class CViewState {
public:
    NumberMode numberMode() const { return m_numberMode; }
    RClickTool rClickTool() const { return m_tool; }

    enum Change : unsigned { NUMBERS = 1u << 0, TOOL = 1u << 1 };
    // Called after every choice, with what was chosen.
    void setOnChanged(std::function<void(unsigned)> onChanged) {
        m_onChanged = std::move(onChanged);
    }

    void SetNumberMode(NumberMode mode) {
        m_numberMode = mode;
        Changed(NUMBERS);
    }
    void SetRClickTool(RClickTool tool) {
        m_tool = tool;
        Changed(TOOL);
    }

private:
    void Changed(unsigned change) {
        if (m_onChanged)
            m_onChanged(change);
    }

    NumberMode m_numberMode = NumberMode::None;
    RClickTool m_tool = RClickTool::None;
    std::function<void(unsigned)> m_onChanged;
};
