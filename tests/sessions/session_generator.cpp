// Writes the event script of a random session: the program used as a careless user would,
// with right clicks that open menus anywhere and walk into them, clicks on their items, the
// tools run on the picture, drags that leave the screen, the file dialog opened to load and
// to save with clicks and typed names, keys and raw motion. A seed always gives the same
// script and the same display, so that a session that failed replays as it ran.
//
//   vormel_session_script [--family=F] SEED             the script, on standard output
//   vormel_session_script [--family=F] --display SEED   FAMILY and the host options
//
// Without --family, the seed picks among every display; with it, among the displays of the
// family F (VESA, TIGA or PGL) only, so that a long run can give each family its share.
//
// The generator knows the menus only as far as a user sees them on the 640 x 480 screen the
// program starts in (sizes from the 8 x 12 font); where the screen is another one after a
// change of mode, its clicks land elsewhere, as a user's would.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: the same numbers on every platform and standard library, which the
// distributions of <random> do not promise.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int count) { return int(next() % uint64_t(count)); }
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    bool percent(int chance) { return below(100) < chance; }
    template <typename T, size_t N> const T& pick(const std::array<T, N>& choices) {
        return choices[size_t(below(int(N)))];
    }
    // An index drawn by weight.
    template <size_t N> int weighted(const std::array<int, N>& weights) {
        int total = 0;
        for (int weight : weights) {
            total += weight;
        }
        int draw = below(total);
        for (size_t index = 0; index < N; ++index) {
            if (draw < weights[index]) {
                return int(index);
            }
            draw -= weights[index];
        }
        return int(N) - 1;
    }

  private:
    uint64_t state_;
};

// The screen a display starts in, as far as a user's clicks need it: its size and the
// character cell its menus and dialog are laid out in.
struct Screen {
    int width;
    int height;
    int cellWidth;
    int cellHeight;
};

struct Display {
    const char* family;
    const char* options;
    Screen screen;
};

constexpr Screen vgaScreen{640, 480, 8, 12}, pglScreen{640, 480, 8, 14},
    pglLargeScreen{1024, 768, 8, 14};

// Every display the program runs on, with and without expanded memory where the program
// uses it (it never does on a PGL board).
constexpr std::array<Display, 11> displays = {{
    {"VESA", "--display=vesa", vgaScreen},
    {"VESA", "--display=vesa --ems-kb=0", vgaScreen},
    {"TIGA", "--display=tiga", vgaScreen},
    {"TIGA", "--display=tiga --ems-kb=0", vgaScreen},
    {"PGL", "--display=pgl --pgl-board=2", pglScreen},
    {"PGL", "--display=pgl --pgl-board=6", pglScreen},
    {"PGL", "--display=pgl --pgl-board=14 --pgl-interface=queues", pglLargeScreen},
    {"PGL", "--display=pgl --pgl-board=14 --pgl-interface=shared", pglLargeScreen},
    {"PGL", "--display=pgl --pgl-board=15", pglLargeScreen},
    {"PGL", "--display=pgl --pgl-board=16", {1024, 768, 12, 20}},
    {"PGL", "--display=pgl --pgl-board=17", pglScreen},
}};

enum MenuId { Main, Draw, State, Mark, Edit, RasterOp, Fill, Palette, Modes, Clipping, FatbitSize };

struct MenuShape {
    int longestLabel; // characters
    int items;
};

// Indexed by MenuId. The modes menu lists what the board offers; six is typical.
constexpr std::array<MenuShape, 11> menuShapes = {{
    {5, 8},
    {9, 15},
    {15, 11},
    {14, 10},
    {28, 8},
    {11, 22},
    {8, 2},
    {20, 9},
    {31, 6},
    {18, 3},
    {2, 6},
}};

struct SubmenuLink {
    MenuId menu;
    int item;
    MenuId opens;
};

constexpr std::array<SubmenuLink, 10> submenuLinks = {{
    {Main, 0, Draw},
    {Main, 1, State},
    {Main, 2, Mark},
    {Main, 3, Edit},
    {State, 1, RasterOp},
    {State, 2, Fill},
    {State, 3, Palette},
    {State, 4, Modes},
    {State, 5, Clipping},
    {Edit, 2, FatbitSize},
}};

int submenuOf(MenuId menu, int item) {
    for (const SubmenuLink& link : submenuLinks) {
        if (link.menu == menu && link.item == item) {
            return link.opens;
        }
    }
    return -1;
}

// Switches and choices that leave their menu open after a click: a user has to move out of
// the menu to close it.
struct OpenAfterClick {
    MenuId menu;
    int first;
    int last;
};

constexpr std::array<OpenAfterClick, 6> staysOpen = {{
    {State, 6, 7},
    {State, 10, 10},
    {Edit, 3, 5},
    {Palette, 0, 5},
    {Fill, 0, 1},
    {RasterOp, 0, 21},
}};

bool keepsMenuOpen(MenuId menu, int item) {
    for (const OpenAfterClick& range : staysOpen) {
        if (range.menu == menu && item >= range.first && item <= range.last) {
            return true;
        }
    }
    return menu == FatbitSize;
}

constexpr int mainLoad = 4, mainSave = 5, mainAbout = 6, mainQuit = 7;

struct Point {
    int x = 0;
    int y = 0;
};

// Where menus open and their items lie, on one screen.
struct MenuLayout {
    Screen screen;

    int pitch() const { return screen.cellHeight + screen.cellHeight / 4; }
    int width(MenuId menu) const { return (menuShapes[menu].longestLabel + 10) * screen.cellWidth; }
    int height(MenuId menu) const { return 20 + menuShapes[menu].items * pitch(); }
};

struct OpenMenu {
    MenuId id;
    Point corner;
    MenuLayout layout;

    int width() const { return layout.width(id); }
    Point itemCentre(int item) const {
        return {corner.x + width() / 2,
                corner.y + 4 + item * layout.pitch() + (layout.screen.cellHeight + 2) / 2};
    }
};

// Where a menu asked to open at `wanted` lands: kept on the screen.
OpenMenu placeMenu(const MenuLayout& layout, MenuId id, Point wanted) {
    const Screen& screen = layout.screen;
    Point corner{std::max(wanted.x, 0), std::max(wanted.y, 0)};
    if (corner.x + layout.width(id) + 3 > screen.width - 1) {
        corner.x = screen.width - 1 - layout.width(id) - 4;
    }
    if (corner.y + layout.height(id) + 3 > screen.height - 1) {
        corner.y = screen.height - 1 - layout.height(id) - 4;
    }
    return {id, corner, layout};
}

// The file dialog, centred on the pointer and kept on the screen; its controls are laid
// out in character cells.
struct Dialog {
    Point corner;
    int line;      // height of a line or button
    int listWidth; // fourteen characters
    int rowHeight;
    int barY, barHeight, buttonY;

    Dialog(const Screen& screen, Point pointer)
        : line(screen.cellHeight + screen.cellHeight / 2), listWidth(14 * screen.cellWidth),
          rowHeight(screen.cellHeight + 2), barY(3 * line + 82),
          barHeight(12 * screen.cellHeight - 64), buttonY(barY + barHeight + 52) {
        const int width = listWidth + 62, height = buttonY + line + 10;
        corner = {(pointer.x - width / 2) & ~1, pointer.y - height / 2};
        corner.x = std::clamp(corner.x, 0, screen.width - width);
        corner.y = std::clamp(corner.y, 0, screen.height - height);
    }
    Point at(int x, int y) const { return {corner.x + x, corner.y + y}; }
    int lineCentreX() const { return 10 + (listWidth + 42) / 2; }
    Point driveLine() const { return at(lineCentreX(), 10 + line / 2); }
    Point folderLine() const { return at(lineCentreX(), line + 20 + line / 2); }
    Point patternLine() const { return at(lineCentreX(), 2 * line + 30 + line / 2); }
    Point row(int index) const {
        return at(10 + listWidth / 2, 3 * line + 44 + rowHeight * index + rowHeight / 2);
    }
    Point upArrow() const { return at(listWidth + 36, 3 * line + 56); }
    Point scrollBar(int offset) const { return at(listWidth + 36, barY + offset); }
    Point downArrow() const { return at(listWidth + 36, barY + barHeight + 26); }
    int buttonWidth() const { return (listWidth + 42) / 2 - 5; }
    Point okButton() const { return at(10 + buttonWidth() / 2, buttonY + line / 2); }
    Point cancelButton() const {
        return at((listWidth + 42) / 2 + 15 + buttonWidth() / 2, buttonY + line / 2);
    }
};

class Session {
  public:
    Session(uint64_t seed, const Screen& screen)
        : random_(seed),
          screen_(screen), menus_{screen}, pointer_{screen.width / 2, screen.height / 2} {}

    std::string write() {
        const int actions = random_.between(10, 45);
        for (int action = 0; action < actions; ++action) {
            anyAction();
        }
        ending();
        return text_;
    }

  private:
    // --- Script lines ----------------------------------------------------------------------

    void line(const std::string& text) {
        text_ += text;
        text_ += '\n';
    }
    static std::string at(Point point) {
        return std::to_string(point.x) + " " + std::to_string(point.y);
    }
    void idle(int lowest, int highest) {
        line("idle " + std::to_string(random_.between(lowest, highest)));
    }
    void moveTo(Point point) {
        line("move " + at(point));
        pointer_ = point;
    }
    void clickAt(Point point, const char* button = "left") {
        line(std::string("click ") + button + " " + at(point));
        pointer_ = point;
    }
    void typed(const std::string& text) { line("key " + text); }

    // A point a careless hand may reach: mostly on the screen, now and then beyond it.
    Point anywhere() {
        if (random_.percent(8)) {
            return {random_.between(-300, screen_.width + 500),
                    random_.between(-300, screen_.height + 400)};
        }
        return {random_.between(0, screen_.width - 1), random_.between(0, screen_.height - 1)};
    }
    Point near(Point point, int spread) {
        return {point.x + random_.between(-spread, spread),
                point.y + random_.between(-spread, spread)};
    }

    // --- Actions ---------------------------------------------------------------------------

    void anyAction() {
        switch (random_.weighted(std::array<int, 9>{30, 8, 14, 8, 6, 10, 6, 4, 3})) {
        case 0:
            menuCommand();
            break;
        case 1:
            clicksOnThePicture();
            break;
        case 2:
            fileDialog(random_.percent(60) ? mainLoad : mainSave);
            break;
        case 3:
            drag();
            break;
        case 4:
            rawMotion();
            break;
        case 5:
            toolAtWork();
            break;
        case 6:
            wanderThroughMenus();
            break;
        case 7:
            hastyInput();
            break;
        default:
            idle(1, 400);
            break;
        }
    }

    // Opens the main menu and walks down to a command, carelessly: it may wander over
    // items first, rest on a submenu instead of clicking it, or slip out of a menu.
    // Returns false when the walk slipped out and chose nothing.
    bool walkTo(std::vector<int> path) {
        if (random_.percent(50)) {
            // A right click and a move far away first: it ends a chain of lines, closes a menu
            // left open or opens one and leaves it, so that the walk starts from the main loop
            // more often than not.
            clickAt(anywhere(), "right");
            idle(10, 30);
            moveTo({random_.percent(50) ? -50 : screen_.width + 50, random_.below(screen_.height)});
            idle(10, 30);
        }
        const Point opened = anywhere();
        clickAt(opened, "right");
        idle(10, 40);
        OpenMenu menu = placeMenu(menus_, Main, opened);
        pointer_ = menu.itemCentre(0);
        for (size_t depth = 0; depth < path.size(); ++depth) {
            const int item = path[depth];
            for (int wander = random_.below(3); wander > 0; --wander) {
                moveTo(near(menu.itemCentre(random_.below(menuShapes[menu.id].items)), 4));
                idle(0, 12);
            }
            if (random_.percent(4)) {
                moveTo({menu.corner.x + menu.width() + random_.between(5, 80), pointer_.y});
                idle(5, 30);
                return false;
            }
            const Point centre = menu.itemCentre(item);
            const int submenu = submenuOf(menu.id, item);
            if (submenu >= 0 && random_.percent(30)) {
                // Resting on the right of a submenu item opens it without a click.
                moveTo(centre);
                idle(0, 5);
                moveTo({menu.corner.x + menu.width() - screen_.cellWidth - 6, centre.y});
            } else {
                clickAt(near(centre, 2));
            }
            idle(10, 40);
            if (submenu < 0 && keepsMenuOpen(menu.id, item)) {
                // Another switch or two, then out of the whole cascade.
                for (int more = random_.below(3); more > 0; --more) {
                    clickAt(menu.itemCentre(random_.below(menuShapes[menu.id].items)));
                    idle(10, 30);
                }
                if (random_.percent(90)) {
                    moveTo({random_.percent(50) ? 0 : screen_.width - 1,
                            random_.below(screen_.height)});
                    idle(10, 30);
                }
            }
            if (submenu < 0) {
                pointer_ = opened;
                return true;
            }
            Point wanted{menu.corner.x + menu.width() - menu.width() / 4,
                         pointer_.y - (screen_.cellHeight / 2 + 4)};
            wanted.x &= ~1;
            menu = placeMenu(menus_, MenuId(submenu), wanted);
            pointer_ = menu.itemCentre(0);
        }
        return true;
    }

    // A path from the main menu to a command, and what a user does after it.
    void menuCommand() {
        const int main = random_.weighted(std::array<int, 8>{25, 25, 18, 14, 0, 0, 4, 1});
        std::vector<int> path{main};
        int menu = submenuOf(Main, main);
        while (menu >= 0) {
            const int item = random_.below(menuShapes[menu].items);
            path.push_back(item);
            menu = submenuOf(MenuId(menu), item);
        }
        if (!walkTo(path)) {
            return;
        }
        if (main == mainQuit) {
            ended_ = true;
            return;
        }
        if (main == mainAbout) {
            clickAt(anywhere());
            idle(5, 20);
            return;
        }
        if (main == 0) {
            toolAtWork();
        } else if (main == 2) {
            markingAtWork();
        } else if (main == 3 && path[1] <= 1) {
            editorAtWork();
        } else {
            // Commands that ask for a point, a box or a colour, or none at all.
            for (int step = random_.below(3); step > 0; --step) {
                random_.percent(50) ? clicksOnThePicture() : drag();
            }
        }
    }

    void wanderThroughMenus() {
        const Point opened = anywhere();
        clickAt(opened, "right");
        idle(10, 30);
        for (int step = random_.between(1, 6); step > 0; --step) {
            if (random_.percent(70)) {
                moveTo(near(opened, 160));
            } else {
                line("motion " + std::to_string(random_.between(-40, 40)) + " " +
                     std::to_string(random_.between(-40, 40)));
            }
            idle(0, 20);
        }
        if (random_.percent(50)) {
            clickAt(near(pointer_, 10));
            idle(10, 30);
        }
    }

    void clicksOnThePicture() {
        for (int click = random_.between(1, 4); click > 0; --click) {
            clickAt(anywhere(), random_.percent(85) ? "left" : "right");
            idle(2, 30);
        }
    }

    // A press, a path (that may leave the screen far behind) and a release.
    void drag() {
        moveTo(anywhere());
        idle(0, 10);
        line("down left");
        for (int step = random_.between(1, 6); step > 0; --step) {
            if (random_.percent(50)) {
                line("motion " + std::to_string(random_.between(-900, 900)) + " " +
                     std::to_string(random_.between(-700, 700)));
            } else {
                moveTo(anywhere());
            }
            idle(0, 15);
        }
        if (random_.percent(20)) {
            line("down right");
            idle(0, 10);
            line("up right");
        }
        line("up left");
        idle(5, 30);
    }

    void rawMotion() {
        for (int step = random_.between(1, 8); step > 0; --step) {
            line("motion " + std::to_string(random_.between(-120, 120)) + " " +
                 std::to_string(random_.between(-120, 120)));
            idle(0, 6);
        }
    }

    // Shapes take two clicks, lines chain until a right click, sketches are drags.
    void toolAtWork() {
        for (int use = random_.between(1, 4); use > 0; --use) {
            switch (random_.below(4)) {
            case 0:
                clickAt(anywhere());
                idle(2, 20);
                moveTo(near(pointer_, 120));
                idle(2, 20);
                clickAt(near(pointer_, 60));
                idle(5, 30);
                break;
            case 1:
                for (int vertex = random_.between(2, 7); vertex > 0; --vertex) {
                    clickAt(near(pointer_, 150));
                    idle(2, 15);
                }
                clickAt(pointer_, "right");
                idle(5, 30);
                break;
            case 2:
                drag();
                break;
            default:
                clickAt(anywhere());
                idle(5, 30);
                break;
            }
        }
    }

    // Marking a box or a polygon, then pushing, popping or dragging it.
    void markingAtWork() {
        const Point start = anywhere();
        clickAt(start);
        idle(2, 20);
        for (int step = random_.below(4); step > 0; --step) {
            moveTo(near(pointer_, 100));
            idle(0, 10);
        }
        clickAt(near(start, 200));
        idle(5, 20);
        if (random_.percent(40)) {
            clickAt(pointer_, "right");
            idle(5, 20);
        }
        if (random_.percent(40)) {
            drag();
        }
    }

    // The fat bits and palette editors: clicks and drags inside and outside them.
    void editorAtWork() {
        for (int step = random_.between(2, 8); step > 0; --step) {
            switch (random_.below(4)) {
            case 0:
                drag();
                break;
            case 1:
                clickAt(anywhere(), "right");
                idle(5, 30);
                break;
            default:
                clickAt(anywhere());
                idle(2, 30);
                break;
            }
        }
    }

    // Presses and releases at one idle point, keys among them.
    void hastyInput() {
        line("pace " + std::to_string(random_.between(0, 2)));
        for (int step = random_.between(2, 10); step > 0; --step) {
            switch (random_.below(5)) {
            case 0:
                line("down left");
                break;
            case 1:
                line("up left");
                break;
            case 2:
                line(random_.percent(50) ? "down right" : "up right");
                break;
            case 3:
                line("motion " + std::to_string(random_.between(-30, 30)) + " " +
                     std::to_string(random_.between(-30, 30)));
                break;
            default:
                line("idle " + std::to_string(random_.between(0, 3)));
                break;
            }
        }
        line("up left");
        line("up right");
        line("pace 8");
        idle(5, 20);
        // Outside a line being edited a key ends the program, as a careless user finds out.
        if (random_.percent(3)) {
            typed(someKeys());
        }
    }

    // --- The file dialog -------------------------------------------------------------------

    std::string someKeys() {
        static constexpr std::array<std::string_view, 24> keys = {
            "<Esc>",  "<Enter>", "<Backspace>", "<Tab>",  "<Shift+Tab>", "<Up>",
            "<Down>", "<Left>",  "<Right>",     "<Home>", "<End>",       "<PgUp>",
            "<PgDn>", "<Del>",   "<F1>",        "<F10>",  "<Ctrl+C>",    "<Space>",
            "<0:59>", "+",       "-",           "9",      "q",           "<255:255>"};
        std::string text;
        for (int key = random_.between(1, 4); key > 0; --key) {
            text += random_.pick(keys);
        }
        return text;
    }

    std::string loadName() {
        static constexpr std::array<std::string_view, 26> names = {
            "*.*",          "*.GIF",       "*.BMP",   "*.PCX",       "*.TGA", "*.RAW",
            "*.PAL",        "*.FNT",       "SUB",     "..",          "C:",    "\\",
            "SUB\\*.*",     "COLOURS.GIF", "RGB.TGA", "MISSING.GIF", "A:",    "Z:\\*.*",
            "?????.*",      "..\\..\\*.*", "ODD",     "ODD\\*.*",    "MANY",  "MANY\\*.RAW",
            "APICTU~1.GIF", "LOWER.TGA"};
        return random_.percent(75) ? std::string(random_.pick(names)) : garbageName();
    }

    std::string saveName() {
        static constexpr std::array<std::string_view, 16> names = {
            "OUT.GIF",    "OUT.RAW",      "OUT.PAL",     "OUT.TGA",
            "OUT.BMP",    "OUT",          "SUB\\IN.GIF", "NOFOLDER\\X.GIF",
            "..\\UP.GIF", "C:\\ROOT.RAW", "COLOURS.GIF", "GREY.PAL",
            "*.GIF",      "A:X.GIF",      "CON",         "TOOLONGNAME.GIFFF"};
        return random_.percent(75) ? std::string(random_.pick(names)) : garbageName();
    }

    // What a slipping hand types: letters, separators, wild cards, now and then far too
    // much of it, with keys that edit.
    std::string garbageName() {
        static constexpr std::string_view characters = "ABCXYZ019._-\\:*?~!$%";
        std::string text;
        const int length = random_.percent(15) ? random_.between(30, 140) : random_.between(0, 14);
        for (int index = 0; index < length; ++index) {
            if (random_.percent(5)) {
                text += random_.percent(50) ? "<Backspace>" : "<Left>";
            } else {
                text += characters[size_t(random_.below(int(characters.size())))];
            }
        }
        return text;
    }

    void typeInto(Point field, const std::string& text) {
        clickAt(near(field, 3));
        idle(2, 10);
        if (!text.empty()) {
            typed(text);
        }
        if (random_.percent(85)) {
            typed("<Enter>");
        } else {
            clickAt(anywhere());
        }
        idle(10, 40);
    }

    void fileDialog(int item) {
        if (!walkTo({item})) {
            return;
        }
        const Dialog dialog(screen_, pointer_);
        bool open = true;
        for (int step = random_.between(1, 7); step > 0 && open; --step) {
            switch (random_.weighted(std::array<int, 9>{18, 14, 20, 6, 6, 6, 5, 4, 1})) {
            case 0:
                clickAt(near(dialog.row(random_.below(12)), 3));
                idle(5, 30);
                break;
            case 1: {
                const Point row = dialog.row(random_.below(12));
                clickAt(row);
                idle(2, 10);
                clickAt(row);
                idle(10, 40);
                // Most rows are files: a double click on one loads it and closes the dialog.
                open = random_.percent(30);
                break;
            }
            case 2:
                typeInto(dialog.patternLine(), item == mainLoad ? loadName() : saveName());
                break;
            case 3:
                typeInto(random_.percent(50) ? dialog.driveLine() : dialog.folderLine(),
                         random_.percent(50) ? loadName() : garbageName());
                break;
            case 4:
                clickAt(random_.percent(50) ? dialog.upArrow() : dialog.downArrow());
                idle(5, 30);
                break;
            case 5:
                moveTo(random_.percent(50) ? dialog.upArrow() : dialog.downArrow());
                line("down left");
                idle(20, 300);
                line("up left");
                idle(5, 20);
                break;
            case 6:
                clickAt(dialog.scrollBar(random_.between(-4, 84)));
                idle(5, 30);
                break;
            case 7:
                clickAt(anywhere(), random_.percent(50) ? "left" : "right");
                idle(5, 20);
                break;
            default:
                typed(someKeys());
                idle(5, 20);
                break;
            }
        }
        // OK, Cancel, or now and then neither: a click elsewhere later.
        if (open && random_.percent(65)) {
            clickAt(near(dialog.okButton(), 4));
        } else if (open && random_.percent(85)) {
            clickAt(near(dialog.cancelButton(), 4));
        }
        idle(10, 40);
        // A loaded picture follows the pointer until a click places it; a message box waits
        // for a click too.
        if (random_.percent(80)) {
            for (int step = random_.below(4); step > 0; --step) {
                moveTo(anywhere());
                idle(0, 10);
            }
            clickAt(anywhere());
            idle(10, 40);
        }
    }

    // --- The end ---------------------------------------------------------------------------

    // Quit from the menu, a key with the main menu open, or a script that runs out while
    // the program waits.
    void ending() {
        if (ended_) {
            return;
        }
        switch (random_.below(3)) {
        case 0:
            walkTo({mainQuit});
            break;
        case 1:
            clickAt(anywhere(), "right");
            idle(10, 30);
            typed(random_.percent(50) ? "q" : someKeys());
            break;
        default:
            break;
        }
    }

    Random random_;
    Screen screen_;
    MenuLayout menus_;
    std::string text_;
    Point pointer_;
    bool ended_ = false;
};

bool parseSeed(std::string_view text, uint64_t& seed) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return !text.empty() && status == std::errc() && end == text.data() + text.size();
}

// The displays a seed picks among: all of them, or those of one family.
std::vector<const Display*> displaysOf(std::string_view family) {
    std::vector<const Display*> chosen;
    for (const Display& display : displays) {
        if (family.empty() || family == display.family) {
            chosen.push_back(&display);
        }
    }
    return chosen;
}

// Program options drawn apart from the script, so that a script stays the same whatever
// is added to them later.
std::string programOptions(uint64_t seed) {
    Random random(seed ^ 0x5EED0F0F7105ull);
    std::string options;
    if (random.percent(20)) {
        options += " -3";
    }
    if (random.percent(10)) {
        options += " -v";
    }
    if (random.percent(10)) {
        options += " -e";
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + 1, argv + argc);
    std::string_view family;
    if (!words.empty() && words.front().starts_with("--family=")) {
        family = words.front().substr(std::string_view("--family=").size());
        words.erase(words.begin());
    }
    const bool displayOnly = words.size() == 2 && words[0] == "--display";
    uint64_t seed = 0;
    const bool seedRead = words.size() == 1 ? parseSeed(words[0], seed)
                          : displayOnly     ? parseSeed(words[1], seed)
                                            : false;
    const std::vector<const Display*> candidates = displaysOf(family);
    if (!seedRead || candidates.empty()) {
        std::fputs("usage: vormel_session_script [--family=VESA|TIGA|PGL] SEED\n"
                   "       vormel_session_script [--family=VESA|TIGA|PGL] --display SEED\n",
                   stderr);
        return 2;
    }
    const Display& display = *candidates[seed % candidates.size()];
    const std::string options = display.options + programOptions(seed);
    if (displayOnly) {
        std::printf("%s %s\n", display.family, options.c_str());
        return 0;
    }
    // The heading names the family a seed was drawn in: the same seed without it is
    // another session.
    const std::string drawnAmong = family.empty() ? "" : " --family=" + std::string(family);
    std::printf("# random session%s %llu on %s: vormel --script=FILE --drive=C:FOLDER %s\n",
                drawnAmong.c_str(), static_cast<unsigned long long>(seed), display.family,
                options.c_str());
    std::fputs(Session(seed, display.screen).write().c_str(), stdout);
    return 0;
}
