/*
 * Keeps every live element in one vector and resolves windows, ids and menu ids by scanning it
 * from the oldest entry.
 */
#include "toolkit/ElementRegistry.h"

#include "toolkit/Child.h"
#include "toolkit/SubMenu.h"

#include <algorithm>

namespace VornUtility {

int32_t nextElementId = 0;

namespace {

std::vector<GUIElement*>& Registry()
{
    // A function-local static is built on first use, so elements constructed during static
    // initialization still find a registry.
    static std::vector<GUIElement*> entries;
    return entries;
}

} // namespace

void ElementRegistry::Register(GUIElement* element) { Registry().push_back(element); }

void ElementRegistry::Unregister(GUIElement* element)
{
    auto& entries = Registry();
    // Searching from the back removes the newest copy; std::next(last).base() turns the reverse
    // iterator into the forward one for the same entry.
    auto last = std::find(entries.rbegin(), entries.rend(), element);
    if (last != entries.rend())
        entries.erase(std::next(last).base());
}

GUIElement* ElementRegistry::FindByHandle(HWND window)
{
    auto& entries = Registry();
    for (GUIElement* element : entries)
        if (element && element->handle == window)
            return element;
    // Only the newest entry is tried as a fallback, and only while its handle is still null.
    if (!entries.empty() && entries.back() && !entries.back()->handle)
        return entries.back();
    return nullptr;
}

GUIElement* ElementRegistry::FindById(int32_t id)
{
    for (GUIElement* element : Registry())
        if (element && element->id == id)
            return element;
    return nullptr;
}

SubMenu* ElementRegistry::FindMenuItem(int32_t id)
{
    for (GUIElement* element : Registry())
        if (auto* item = dynamic_cast<SubMenu*>(element); item && item->id == id)
            return item;
    return nullptr;
}

std::vector<GUIElement*> ElementRegistry::ChildrenOf(HWND window)
{
    std::vector<GUIElement*> children;
    // The type test leaves out forms, which are not Child elements, even when their parent's
    // window matches.
    for (GUIElement* element : Registry())
        if (dynamic_cast<Child*>(element) && element->parent && element->parent->handle == window)
            children.push_back(element);
    return children;
}

const std::vector<GUIElement*>& ElementRegistry::Entries() { return Registry(); }

} // namespace VornUtility
