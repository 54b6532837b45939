#pragma once
// The demonstration form: a button of each kind, labels, a picture, a text box, menus with a
// checkable item, a scrolling panel, image frames and cells. Every event it handles is printed as
// one line on stdout ("click Premi", "menu Opzione 1", ...) for the end-to-end tests to read.

#include "toolkit/ApplicationForm.h"
#include "toolkit/FontSpec.h"

#include <array>
#include <memory>

namespace VornUtility {
class Button;
class CellControl;
class Image;
class ImageFrame;
class Label;
class Menu;
class MenuBar;
class PanelChildren;
class SubMenu;
class TextBox;
class Timer;
} // namespace VornUtility

namespace ToolkitDemo {

class DemoForm : public VornUtility::ApplicationForm {
public:
    explicit DemoForm(HINSTANCE instance);
    ~DemoForm() override;

    void InitializeControls() override;
    bool CanClose() override;

    void HandleClick(VornUtility::GUIElement* element);
    void HandleMenu(VornUtility::SubMenu* item);
    void HandleTick();
    void Report(const std::string& line);

    VornUtility::FontSpec fontCell{"Arial", 18};
    HBITMAP spriteSheet = nullptr;
    int ticks = 0;

    std::unique_ptr<VornUtility::MenuBar> menuBar;
    std::unique_ptr<VornUtility::Menu> menuFile;
    std::unique_ptr<VornUtility::SubMenu> itemExit;
    std::unique_ptr<VornUtility::Menu> menuOptions;
    std::unique_ptr<VornUtility::SubMenu> itemOption;
    std::unique_ptr<VornUtility::SubMenu> itemMore;
    std::unique_ptr<VornUtility::SubMenu> itemNested;
    std::unique_ptr<VornUtility::Button> buttonPlain;
    std::unique_ptr<VornUtility::Button> buttonDrawn;
    std::unique_ptr<VornUtility::Button> buttonPicture;
    std::unique_ptr<VornUtility::Button> buttonDisabled;
    std::unique_ptr<VornUtility::Button> buttonAsk;
    std::unique_ptr<VornUtility::Label> labelLeft;
    std::unique_ptr<VornUtility::Label> labelRight;
    std::unique_ptr<VornUtility::Image> imageBanner;
    std::unique_ptr<VornUtility::TextBox> textName;
    std::unique_ptr<VornUtility::PanelChildren> panelScroll;
    std::unique_ptr<VornUtility::Label> labelInPanel;
    std::array<std::unique_ptr<VornUtility::ImageFrame>, 5> frames;
    std::unique_ptr<VornUtility::CellControl> cellStatus;
    std::unique_ptr<VornUtility::CellControl> cellTicks;
    std::unique_ptr<VornUtility::Timer> timer;
};

} // namespace ToolkitDemo
