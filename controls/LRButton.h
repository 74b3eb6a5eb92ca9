// The button control: push buttons in their frame styles, check boxes,
// radio buttons and buttons that carry a menu. It keeps its hilite per card
// (one shared record of card id 0 with sharedHilite), five icon ids, a
// label, its text (the lines of its menu), accelerator and mnemonic, and
// writes its record (tag 8) with its per-card records (tag 9) after it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/LRControl.h"
#include "controls/LRControlState.h"

class LRCardContent;
class LRField;
class LRImage;
struct LRFontMetrics;
struct LRShownMenu;

// Stored flag bits of buttons.
enum : uint32_t {
    BF_STYLE = 0x7,
    BF_AUTO_ARM = 0x4000,
    BF_AUTO_HILITE = 0x8000,
    BF_SHARED_HILITE = 0x10000,
    BF_SHOW_ICON = 0x20000,
    BF_SHOW_NAME = 0x40000,
    BF_DEFAULT = 0x80000,
    BF_SHOW_HILITE = 0x100000,
    BF_HAS_LABEL = 0x200000,
    BF_DEFAULT_MARGINS = 0x400000,
    BF_HAS_TEXT = 0x800000,
    BF_HAS_LABEL_WIDTH = 0x1000000,
    BF_HAS_ICONS = 0x2000000,
    BF_MENU_LINES_SET = 0x4000000,
    BF_ARM_FILL = 0x10000000,
    BF_ARM_BORDER = 0x20000000,
    BF_HILITE_FILL = 0x40000000,
    BF_HILITE_BORDER = 0x80000000,
    // What a new button adds to the object defaults.
    BF_NEW_BUTTON = 0xE005A200,
};

// Styles (the low three bits).
enum LRButtonStyle : uint8_t {
    BS_STANDARD = 0,
    BS_ROUNDRECT = 1,
    BS_STANDARD_2 = 2,
    BS_CHECKBOX = 3,
    BS_RADIO = 4,
    BS_MENU = 5,
    BS_OVAL = 6,
    BS_RECTANGLE = 7,
};

// Menu modes.
enum LRMenuMode : uint8_t {
    MM_NONE = 0,
    MM_TABBED = 1,
    MM_PULLDOWN = 7,
    MM_POPUP = 8,
    MM_OPTION = 9,
    MM_CASCADE = 10,
    MM_COMBOBOX = 11,
};

// Run-time state bits of buttons, beside the control's.
enum : uint32_t {
    BST_ARMED = 0x2000,
    BST_MENU_SHOWN = 0x4000,
    BST_DEFAULT_RING = 0x10000,
    BST_INNER_TARGET = 0x20000,
    BST_MIXED = 0x100000,
    BST_VISITED = 0x400000,
    BST_CHANGING_TEXT = 0x20000000,
};

// The ids of the five icons, in record order, and the id of the image now
// shown (0 none). The image is found by its id whenever it is wanted, so a
// deleted image is never drawn.
struct LRButtonIcons {
    uint32_t shownId = 0;
    uint32_t ids[5] = {};
};
enum LRIconSlot : int { IC_ARMED, IC_DISABLED, IC_HILITE, IC_ICON, IC_VISITED };

class LRButton : public LRControl {
public:
    LRButton();
    LRButton(const LRButton &other);
    ~LRButton() override;

    LRChunkType getType() const override { return CT_BUTTON; }
    const char *getTypeName() const override { return "button"; }

    // Events (LRButtonEvents.cpp). The timer "internal" redraws a button
    // showing the default ring (the theme's pulsing default button); other
    // timers are the control's.
    LR_OBJECT_EVENTS
    bool isUnobscured(LRObject *child, const LRRect &area) override;
    int outsideMargin() const override;
    static const char kPulseMessage[];

    // Properties (LRButtonProperties.cpp).
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;

    // The record (LRButtonRecord.cpp): tag 8, the button, its per-card
    // records.
    int save(LRStream *stream) override;
    int load(LRStream *stream, const char *version);

    LRControl *clone(bool attach, int placement) override;
    // Drawing (LRButtonDraw.cpp): fill, default ring, frame, label, marks
    // and icon in the look in force, or through the theme.
    void draw(LRDisplay *display, const LRRect &dirty) override;
    void getThemeDrawInfo(LRThemeDrawInfo &info) override;
    // The formattedWidth and formattedHeight properties.
    int32_t formattedWidth();
    int32_t formattedHeight();
    // A tabbed button outside the pointer tool answers only in its row of
    // tabs.
    bool intersectsRect(const LRRect &area) override;
    LRControl *findByNumber(int type, uint32_t &counter) override;
    LRControl *findByName(int type, LRStringRef name) override;
    bool countUpTo(int type, LRControl *target, uint32_t &counter) override;
    void installAccelerators(LRStack *stack) override;
    void removeAccelerators(LRStack *stack) override;
    LRCardContent *getCardData(uint32_t cardId, bool keep) override;
    void setCardData(LRCardContent *&pending, uint32_t cardId) override;
    void purgeCardData(LRStack *stack) override;
    void relocate(LRStack *previous) override;

    // Hilite per card and activation (LRButtonHilite.cpp). A card id of 0
    // is the current card; a shared-hilite button uses 0 for every card.
    LRCardContent *cardDataFor(uint32_t cardId);
    uint8_t getHilite(uint32_t cardId);
    // Stores the state (0 off, 1 on, 2 mixed); true when the shown bits
    // changed.
    bool setHiliteState(uint32_t cardId, uint8_t hilite);
    void setHilite(uint32_t cardId, uint8_t hilite);
    void unhiliteFamily();
    void selectIcon();
    void showDefaultRing(bool on);
    void installMnemonic();
    void removeMnemonic();
    // Acts out a click; fromTable is set for the accelerator and mnemonic
    // tables, with the key pressed.
    void activate(bool fromTable, uint32_t key);

    uint8_t getStyle() const { return uint8_t(flags & BF_STYLE); }
    int16_t getFamily() const { return family; }
    uint8_t getMenuMode() const { return menuMode; }
    const std::string &getText() const { return text; }
    const std::string &getLabel() const { return label; }
    // The label, else the name.
    const std::string &getLabelText() const { return label.empty() ? name : label; }
    uint16_t getAcceleratorKey() const { return acceleratorKey; }
    uint8_t getAcceleratorModifiers() const { return acceleratorModifiers; }
    uint32_t getIconId(LRIconSlot slot) const { return icons != nullptr ? icons->ids[slot] : 0; }
    // The image shown as the icon, or none.
    LRImage *getShownIcon() const;
    bool hasMenu() const { return !menuName.empty() || getStyle() == BS_MENU; }

    // Menus (LRButtonMenu.cpp).
    bool buildMenu();
    void trackMenu(bool grab);
    void closeMenu(bool send, bool disarm) override;
    void sendMenuPick(const std::string &pick);
    // Forgets the menu stack of a menuName (kept while the menu is shown).
    void disposeMenu();
    // Shows the stack as the button's menu in the menu mode (pulldown,
    // popup or option) below, at the mouse or over the button, and tracks
    // it as the button's own; refused (false) while a menu is tracked.
    bool startMenuTracking(LRStack *stack, int mode);
    // The stack named by menuName is going.
    void menuStackDeleted(LRStack *stack);
    LRStack *getMenuStack() const { return menuStack; }
    // The menuHistory property: clamped to the lines, "menuPick" with the
    // new and the old line when it changed.
    void setMenuHistory(int32_t line);
    uint16_t getMenuHistory() const { return menuHistory; }
    // menuHistory as a menu of the menu bar sets it, without a message.
    void setMenuHistoryValue(uint16_t line) { menuHistory = line; }
    bool refreshMenuSelection();
    // Byte offsets of the menuHistory line (-1 without text).
    void getMenuHistoryLine(int32_t &start, int32_t &end) const;
    std::string getSelectedChunk();
    std::string getSelectedLineChunk();
    std::string getSelectedText();
    // The tab under the last mouse point, from x on; 65535 for none.
    uint16_t measureTabs(int16_t x);
    const LRShownMenu *getShownMenu() const;
    // Chooses item n (from 1) of the open menu the way the mouse would:
    // over it, and released.
    bool chooseMenuItem(uint16_t number);
    // The keys of the items of a pulldown menu in the accelerator table;
    // a mnemonic (Option) or an accelerator (Command) acted out on a menu.
    void installMenuAccelerators(LRStack *stack);
    void activateMenu(uint32_t key);
    // The stored flags of a button made by the create command's menu form.
    void resetFlagsForMenu();

    // ---- The combo box's entry field (LRButtonCombo.cpp) ----
    void createEntryField();
    void deleteEntryField();
    void syncEntryText();
    LRField *getEntryField() const { return entryField; }
    void setRect(const LRRect &newRect) override;

private:
    template <class> friend struct LRPropertyCode;

    // What one drawing works out first: the native push-button look, the
    // same without a background of its own, the look of an emulated
    // menu's item, and the offset of a pressed Windows 95 button's
    // contents.
    struct DrawLook {
        bool pushButton = false;
        bool plainPush = false;
        bool menuItem = false;
        int16_t pressedOffset = 0;
    };
    DrawLook drawLook() const;
    bool hasOwnBackground() const;
    // Pressed with the mouse still inside, and not selected.
    bool pressedInside() const;
    bool macOptionOrCombo() const;
    void fillBody(LRDisplay *display, const LRRect &body, const DrawLook &look);
    void drawDefaultRing(LRDisplay *display, LRRect &body);
    void drawFrame(LRDisplay *display, const LRRect &body, const DrawLook &look);
    void setLabelColor(LRDisplay *display, const DrawLook &look);
    // The front copy of an embossed label: the bottom colour, the display's
    // gray when nothing sets it.
    void setEmbossedFront(LRDisplay *display) const;
    // A Motif button filled in the hilite colour nothing sets, with a
    // foreground nothing sets: its label is drawn in white.
    bool motifFilledInDefaultHilite() const;
    // True when a label was drawn.
    bool drawLabel(LRDisplay *display, const LRRect &body, int cx, int cy, const DrawLook &look);
    void drawLabelLine(LRDisplay *display, int16_t x, int16_t baseline, int32_t lineWidth,
                       const LRRect &body, LRStringRef line, uint32_t lineOffset,
                       LRFontMetrics *font, uint16_t textStyle);
    void drawPushButton(LRDisplay *display, const LRRect &area);
    void drawMacDefaultRing(LRDisplay *display, const LRRect &area);
    void drawMacRoundFrame(LRDisplay *display, const LRRect &area);
    // The theme draws the widget over the rectangle; false when it cannot.
    bool drawThemeWidget(LRDisplay *display, int32_t type, const LRRect &area, uint32_t addState);

    // Marks, indicators and tabs (LRButtonMarks.cpp).
    void drawCheckMark(LRDisplay *display, const LRRect &body, bool menuItem);
    void drawRadioMark(LRDisplay *display, const LRRect &body, bool menuItem);
    void drawPulldownFrame(LRDisplay *display, const LRRect &body);
    void drawOptionIndicator(LRDisplay *display, const LRRect &body);
    void drawCascadeArrow(LRDisplay *display, const LRRect &body);
    void drawComboIndicator(LRDisplay *display, const LRRect &body);
    void drawMacArrowBox(LRDisplay *display, const LRRect &square);
    void drawTabs(LRDisplay *display, const LRRect &body);

    // A card id as the records keep it.
    uint32_t resolveCardId(uint32_t cardId);
    bool isShownCard(uint32_t cardId);
    // Whether the release-only hilite model applies (check boxes and radio
    // buttons that change only when released inside).
    bool releaseOnlyModel() const;
    void redrawNow();
    // The menu's and the accelerator's properties; ES_NOT_FOUND for others.
    LRExecStatus setMenuProperty(int which, LRStringRef value);
    void setStyle(LRStringRef styleName);
    void setIconId(LRIconSlot slot, LRStringRef value);
    void setDefault(bool on);
    int ringWidth() const;
    std::string getMenuHistoryText() const;
    int32_t getNumberProperty();
    int16_t menuItemHeight();
    void layOutMenu(LRShownMenu &menu);
    bool menuItemShown(int index) const;
    int menuItemAt(int16_t x, int16_t y) const;
    void menuMove(int16_t x, int16_t y);
    void menuFocusStep(int direction);
    std::string menuItemPath(int index) const;
    void finishMenuPick(int index, bool fromKeyboard);
    // The chosen line (or item number) and text: menuHistory, the label of
    // option menus and combo boxes, then "menuPick".
    void takeMenuPick(const std::string &pick, uint16_t line);
    // Onto the next pulldown menu of the row under the point: it takes
    // over; false when there is none.
    bool moveOntoRow(int16_t x, int16_t y);
    // Menus made from a stack (LRButtonStackMenu.cpp).
    bool findMenuStack();
    // The scrolling list of a combo box (and of an option menu under the
    // Windows 95 look): a menu stack of its own holding a list field.
    bool listForm() const;
    bool buildMenuList();
    LRField *menuList() const;
    void stepListLine(int direction);
    void trackStackMenu(bool grab);
    void beginMenuTracking(LRStack *menu, bool grab);
    void stackMenuMove(int16_t x, int16_t y);
    void scrollListWhilePressed(int16_t y);
    static bool forEachMenuStackItem(LRStack *menu,
                                     const std::function<bool(LRButton *, const std::string &)> &visit,
                                     const std::string &path = std::string(), int depth = 0);
    void pickMenuStackAccelerator(uint32_t key);
    void finishStackPick(bool fromKeyboard, uint16_t mouseButton, LRStringRef keyText, uint32_t keyCode);
    bool stackMenuKeyDown(LRStringRef keyText, uint32_t keyCode);
    bool menuMouseDown(uint16_t button);
    bool menuMouseUp(uint16_t button);
    bool menuKeyDown(LRStringRef keyText, uint32_t keyCode);
    void chooseTab(uint16_t tab);
    // The pulldown menus in a row with this one, and handing the open
    // menu over to one of them.
    std::vector<LRButton *> pulldownRow();
    void switchMenuTo(LRButton *other, bool pressed);
    bool stepMenuRow(int direction);
    bool menuSideKey(uint32_t keyCode);

    LRCardContent *cardData = nullptr;
    LRButtonIcons *icons = nullptr;
    std::string label;
    std::string menuName;
    std::string text;
    std::string acceleratorText;
    uint16_t menuHistory = 1;
    uint16_t menuLines = 5;
    uint16_t acceleratorKey = 0;
    uint16_t labelWidth = 0;
    int16_t family = 0;
    uint8_t menuMouseButton = 1;
    uint8_t menuMode = MM_NONE;
    uint8_t acceleratorModifiers = 0;
    uint8_t mnemonic = 0;
    uint8_t hovering = 0;
    // Where the mnemonic is registered.
    LRStack *mnemonicStack = nullptr;
    LRShownMenu *shownMenu = nullptr;
    LRStack *menuStack = nullptr; // the stack named by menuName, once found, or the list's
    bool ownsMenuStack = false;   // the menu stack is the button's own list
    uint16_t menuDepth = 0;
    bool inMnemonicList = false;
    LRField *entryField = nullptr;

    void layOutEntryField();
    bool entryKeyDown(LRStringRef keyText, uint32_t keyCode);
    // The mouse over and in the entry field; true when the field took it.
    bool entryMouseMove(int16_t x, int16_t y);
    bool entryMouseDown(uint16_t button, bool twice);
    bool entryMouseUp(uint16_t button, bool twice);
};
