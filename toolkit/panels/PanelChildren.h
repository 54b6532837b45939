#pragma once
// A container panel: a child window (or, floating, a top-level tool window) that other elements are
// placed in. Each panel registers a window class of its own and is served by the toolkit's window
// procedure, which also carries out its scrolling. It can colour its child controls, draw a border
// and carry scroll bars whose range and page come from SetScrollLimits.

#include "toolkit/Child.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class PanelChildren;

// delta is the old position minus the requested (unclamped) one.
using ScrollHandler = void (*)(PanelChildren* panel, int32_t delta);

class PanelChildren : public Child {
public:
    explicit PanelChildren(GUIElement* parentElement);
    // Deletes the last brush made for the child controls.
    ~PanelChildren() override;

    HBRUSH ControlColor(HDC dc) override;
    // A failed window is not reported: the panel is then created with no window.
    void Create() override;

    // Page = (maximum - minimum) / 10, on every bar that is switched on.
    void SetScrollLimits(int32_t minimum, int32_t maximum);
    // Clears flatBorder; on a live panel rewrites the style (not the extended style) and the frame.
    void SetBorder(bool value);
    DWORD ComputeStyle() const;
    DWORD ComputeExtendedStyle() const;
    // The class name Create registered ("PanelChildren" and a number), empty before.
    const WideString& ClassName() const { return className; }

    std::string tag; // never read by the toolkit
    bool colorsChildren = true;
    ScrollHandler OnVScroll = nullptr;
    ScrollHandler OnHScroll = nullptr;
    bool border = false;
    bool flatBorder = false;
    bool verticalScroll = false;
    bool horizontalScroll = false;
    int32_t scrollMinimum = 0;
    int32_t scrollMaximum = 100;
    bool tabStop = true;
    HBRUSH childBrush = nullptr;
    uint32_t childTextColour = noColour;
    uint32_t childBackColour = noColour;
    bool floating = false;

private:
    WideString className;
};

} // namespace VornUtility
