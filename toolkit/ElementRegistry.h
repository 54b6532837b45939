#pragma once
// The process-wide list of live elements, in construction order, through which a native window,
// a control id or a menu command id is turned back into its element. It owns no element. Every
// lookup is a plain linear scan; only the GUI thread touches it.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace VornUtility {

class GUIElement;
class SubMenu;

// The last element number handed out; each id is taken by incrementing first, so the first is 1.
// Ids are never reused. Window-class names of forms and panels are made from it as well.
extern int32_t nextElementId;

class ElementRegistry {
public:
    static void Register(GUIElement* element);
    // Removes the last entry equal to the element; nothing happens when it is absent.
    static void Unregister(GUIElement* element);
    // The first entry with this handle. Failing that, the newest entry while it has no handle yet:
    // that is how a window still inside CreateWindowExW reaches the element that is making it.
    static GUIElement* FindByHandle(HWND window);
    static GUIElement* FindById(int32_t id);
    static SubMenu* FindMenuItem(int32_t id);
    // Every Child whose parent's window is the given one, in registry order.
    static std::vector<GUIElement*> ChildrenOf(HWND window);
    static const std::vector<GUIElement*>& Entries();
};

} // namespace VornUtility
