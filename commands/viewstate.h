// CViewState: what a front end's board shows and does beside the document: how move numbers are
// shown, how the points are named, whether the other continuations' letters are shown and which
// right-click tool is active. Nothing of it is saved with the record. The
// front end hears of every choice, also of one picked again, to repaint (the number mode) or to
// show the choice (both).
#pragma once

#include "commands/numbermode.h"
#include "record/clientdoc.h"

#include <functional>

// How the board's points are named: by their distance from the centre line (the board picture's
// own labels), or in the usual letters A to T without I and numbers 1 to 19 from the bottom.
enum class CoordinateStyle { CentreRelative, Standard };

class CViewState {
public:
    NumberMode numberMode() const { return m_numberMode; }
    RClickTool rClickTool() const { return m_tool; }
    CoordinateStyle coordinates() const { return m_coordinates; }
    // Whether the screen marks each other continuation's next move with a letter (on until
    // switched off).
    bool variationsShown() const { return m_variationsShown; }

    enum Change : unsigned {
        NUMBERS = 1u << 0,
        TOOL = 1u << 1,
        COORDINATES = 1u << 2,
        VARIATIONS = 1u << 3,
    };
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
    void SetCoordinates(CoordinateStyle coordinates) {
        m_coordinates = coordinates;
        Changed(COORDINATES);
    }
    void SetVariationsShown(bool shown) {
        m_variationsShown = shown;
        Changed(VARIATIONS);
    }

private:
    void Changed(unsigned change) {
        if (m_onChanged)
            m_onChanged(change);
    }

    NumberMode m_numberMode = NumberMode::None;
    RClickTool m_tool = RClickTool::None;
    CoordinateStyle m_coordinates = CoordinateStyle::CentreRelative;
    bool m_variationsShown = true;
    std::function<void(unsigned)> m_onChanged;
};
