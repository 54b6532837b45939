/*
 * DemoForm builds a window with one control of each toolkit kind and reports every event it
 * handles through Report. Report prints the event as a line on stdout and shows it in the status
 * cell. The free handler functions receive only the element, so each walks up the parent chain to
 * the owning DemoForm and calls its methods. Elements outside a DemoForm are ignored. The form
 * owns every control through unique_ptr, and it owns the loaded sprite sheet, which it frees in
 * its destructor. A timer started last counts ticks into a second cell.
 */
#include "DemoForm.h"

#include "toolkit/ApplicationServices.h"
#include "toolkit/Button.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Menu.h"
#include "toolkit/MenuBar.h"
#include "toolkit/SubMenu.h"
#include "toolkit/TextBox.h"
#include "toolkit/Timer.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/ImageFrame.h"
#include "toolkit/panels/PanelChildren.h"

#include <cstdio>
#include <string>

namespace ToolkitDemo {

using namespace VornUtility;

namespace {

// Starts at the element itself and climbs parents, so a label inside the scrolling panel still
// finds the form two levels up. It returns nullptr when no DemoForm is found, and the handlers
// then do nothing.
DemoForm* FormOf(GUIElement* element)
{
    for (GUIElement* e = element; e; e = e->parent)
        if (auto* form = dynamic_cast<DemoForm*>(e))
            return form;
    return nullptr;
}

void ClickHandler(GUIElement* element)
{
    if (DemoForm* form = FormOf(element))
        form->HandleClick(element);
}

// The static_cast relies on this handler being assigned only to SubMenu items in
// InitializeControls.
void MenuHandler(GUIElement* element)
{
    if (DemoForm* form = FormOf(element))
        form->HandleMenu(static_cast<SubMenu*>(element));
}

void TickHandler(Timer* timer)
{
    if (DemoForm* form = FormOf(timer))
        form->HandleTick();
}

void TextChanged(GUIElement* element)
{
    if (DemoForm* form = FormOf(element))
        form->Report("text " + element->GetTextNarrow());
}

// Any key other than Enter returns true and goes on to the text box as usual.
bool NameKeys(GUIElement* element, int32_t code)
{
    if (code != VK_RETURN)
        return true;
    // Enter confirms the name instead of reaching the edit control.
    if (DemoForm* form = FormOf(element))
        form->Report("enter " + element->GetTextNarrow());
    return false;
}

// Both scroll directions share this handler, so the line gives the delta but not the axis.
void PanelScrolled(PanelChildren* panel, int32_t delta)
{
    if (DemoForm* form = FormOf(panel))
        form->Report("scroll " + NumberText(delta));
}

void LabelClicked(GUIElement* element, HWND, int32_t, int32_t)
{
    if (DemoForm* form = FormOf(element))
        form->Report("label " + element->GetTextNarrow());
}

// Position and size are set before the caller's Create, so the window is made with them.
template <typename Element, typename... Args>
std::unique_ptr<Element> Place(int32_t px, int32_t py, int32_t w, int32_t h, Args&&... args)
{
    auto element = std::make_unique<Element>(std::forward<Args>(args)...);
    element->x = px;
    element->y = py;
    element->width = w;
    element->height = h;
    return element;
}

} // namespace

// Size, caption and hooks are set before Create; the icon and client size are applied once the
// window exists.
DemoForm::DemoForm(HINSTANCE moduleInstance) : ApplicationForm(moduleInstance)
{
    fontCell.bold = true;
    width = 640;
    height = 480;
    maximizeBox = false;
    SetText(std::string("VornUtility demo"));
    OnCreate = &FormCreated;
    OnClosing = &FormClosing;
    Create();
    SetIcon(1005);
    SetClientSize(640, 480);
}

// The timer stops first, so no tick reaches a form being torn down; the sprite sheet was loaded
// with LoadImageW and is released here.
DemoForm::~DemoForm()
{
    if (timer)
        timer->Stop();
    if (spriteSheet)
        DeleteObject(spriteSheet);
}

void DemoForm::InitializeControls()
{
    // The whole menu tree is built before menuBar->Create.
    menuBar = std::make_unique<MenuBar>(this);
    menuFile = std::make_unique<Menu>(menuBar.get(), "&File");
    itemExit = std::make_unique<SubMenu>(menuFile.get(), "&Esci");
    menuOptions = std::make_unique<Menu>(menuBar.get(), "&Opzioni");
    itemOption = std::make_unique<SubMenu>(menuOptions.get(), "&Opzione");
    itemOption->checkable = true;
    itemMore = std::make_unique<SubMenu>(menuOptions.get(), "&Altro");
    itemNested = std::make_unique<SubMenu>(itemMore.get(), "&Annidato");
    // Only the leaf items get the handler; itemMore just opens the nested item.
    for (SubMenu* item : {itemExit.get(), itemOption.get(), itemNested.get()})
        item->OnClick = &MenuHandler;
    menuBar->Create();

    HINSTANCE module = GetModuleHandleW(nullptr);
    // One bitmap is shared by every image frame and stays owned by the form.
    spriteSheet = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(1011), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));

    buttonPlain = Place<Button>(10, 10, 100, 30, this, "Semplice");
    buttonDrawn = Place<Button>(120, 10, 100, 30, this, "Disegnato");
    buttonDrawn->ownerDraw = true;
    buttonPicture = Place<Button>(230, 10, 120, 30, this, "Immagine");
    buttonPicture->ownerDraw = true;
    buttonPicture->icon = LoadIconW(module, MAKEINTRESOURCEW(1005));
    buttonDisabled = Place<Button>(360, 10, 100, 30, this, "Spento");
    buttonDisabled->ownerDraw = true;
    buttonDisabled->enabled = false;
    buttonAsk = Place<Button>(470, 10, 100, 30, this, "Domanda");
    buttonAsk->ownerDraw = true;
    // All the buttons share ClickHandler; HandleClick tells them apart by pointer.
    for (Button* button : {buttonPlain.get(), buttonDrawn.get(), buttonPicture.get(), buttonDisabled.get(), buttonAsk.get()}) {
        button->OnClick = &ClickHandler;
        button->Create();
    }

    labelLeft = Place<Label>(10, 50, 200, 20, this, "Etichetta");
    labelLeft->OnLeftButtonUp = &LabelClicked;
    labelLeft->Create();
    labelRight = Place<Label>(220, 50, 200, 20, this, "A destra");
    labelRight->alignRight = true;
    labelRight->border = true;
    labelRight->Create();

    imageBanner = Place<Image>(10, 80, 200, 50, this, 1007);
    imageBanner->Create();

    textName = Place<TextBox>(220, 80, 200, 26, this, "");
    textName->upperCase = true;
    textName->maxLength = 10;
    textName->OnKeyPress = &NameKeys;
    textName->OnTextChanged = &TextChanged;
    textName->Create();

    panelScroll = Place<PanelChildren>(430, 80, 200, 120, this);
    panelScroll->verticalScroll = true;
    panelScroll->horizontalScroll = true;
    panelScroll->border = true;
    panelScroll->backColor = RGB(255, 255, 224);
    panelScroll->OnVScroll = &PanelScrolled;
    panelScroll->OnHScroll = &PanelScrolled;
    panelScroll->Create();
    labelInPanel = Place<Label>(10, 10, 150, 20, panelScroll.get(), "Nel pannello");
    labelInPanel->Create();

    // Frames are 27 pixels wide and side by side, and frame i shows image i + 1. Frame 0 sits at x
    // = 10 with image 1, and frame 4 at x = 118 with image 5.
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i] = Place<ImageFrame>(10 + int32_t(i) * 27, 150, 27, 27, this, spriteSheet, int32_t(i) + 1);
        frames[i]->backColor = RGB(0, 0, 0);
        frames[i]->Create();
    }

    cellStatus = Place<CellControl>(10, 200, 400, 30, this);
    cellStatus->backColor = RGB(0, 0, 0);
    cellStatus->textColour = RGB(0, 255, 0);
    cellStatus->SetFont(&fontCell);
    cellStatus->showMarker = true;
    cellStatus->Create();
    // The text is set after Create, once the cell's window exists.
    cellStatus->SetText(std::string("Pronto"));
    cellTicks = Place<CellControl>(10, 240, 200, 30, this);
    cellTicks->textAlign = 0;
    cellTicks->Create();

    // The timer starts only after cellTicks exists, so HandleTick never finds it missing.
    timer = std::make_unique<Timer>(this, 1000);
    timer->OnTick = &TickHandler;
    timer->Start();
}

// Closing is always allowed; the line goes out and the timer stops before the window is closed.
bool DemoForm::CanClose()
{
    Report("close");
    timer->Stop();
    return true;
}

// Flushed at once, so a test reading a pipe sees each line as it happens. The cell may not exist
// yet when Report runs early, which is why it is checked.
void DemoForm::Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (cellStatus)
        cellStatus->SetText(line);
}

void DemoForm::HandleClick(GUIElement* element)
{
    if (element == buttonAsk.get()) {
        // buttonAsk reports the dialog's answer instead of a click line.
        Report(AskYesNo("Funziona?", "Domanda") ? "answer yes" : "answer no");
        return;
    }
    Report("click " + element->GetTextNarrow());
}

void DemoForm::HandleMenu(SubMenu* item)
{
    if (item == itemExit.get()) {
        Report("menu Esci");
        // SendMessageW goes through the normal close path, so "close" from CanClose follows "menu
        // Esci".
        SendMessageW(handle, WM_CLOSE, 0, 0);
        return;
    }
    if (item == itemOption.get()) {
        // Reports the item's checked state as 1 or 0, as it stands when the handler runs.
        Report(std::string("menu Opzione ") + (item->checked ? "1" : "0"));
        return;
    }
    // A plain menu item has no window to read its text from: the stored text is the caption, less
    // the marker of its underlined letter.
    std::string caption = ToNarrow(item->text);
    // Removes the accelerator marker, so "&Annidato" is reported as "menu Annidato".
    std::erase(caption, '&');
    Report("menu " + caption);
}

void DemoForm::HandleTick()
{
    ++ticks;
    cellTicks->SetText("Tick " + NumberText(ticks));
}

} // namespace ToolkitDemo
