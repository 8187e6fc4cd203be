// The contract between the emulated PC and its hosts: how a PC is built, the input
// queue a host feeds, the idle hook through which the host gets control while the
// program runs, the scanout that shows what a monitor would show, and the text screen
// that the program's messages go to.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace machine {

enum class DisplayKind { Vesa, Tiga, Pgl, None };
// How a PGL board of type 14 takes its command packets: the host-port queues in the
// board processor's memory, or the shared-memory window.
enum class PglInterface { Queues, SharedMemory };

struct Config {
    DisplayKind display = DisplayKind::Vesa;
    // The PGL board: its type (2, 6, 14, 15, 16 or 17), the interface a type 14 board
    // offers, and the name of its device driver ("cgb" or "cgb1").
    int pglBoard = 2;
    PglInterface pglInterface = PglInterface::Queues;
    std::string pglDevice = "cgb";
    // The TIGA board: the software interrupt of its communication driver (another
    // number than 7Fh is announced as TIGA=<n> in the DOS environment), the vendor
    // name its driver reports (a name with "Elite" gives the Elite register), and
    // whether its tigafbit module can be loaded.
    int tigaInterrupt = 0x7F;
    std::string tigaVendor = "Standard TIGA Graphics";
    bool tigaModule = true;
    bool hiColor = true;    // the Tseng ROM and HiColor DAC
    int vramKb = 1024;      // video memory
    int windowKb = 64;      // bank window size
    int granularityKb = 64; // bank window granularity
    int emsKb = 4096;       // 0: no EMS manager
    bool mouse = true;
    // Further drives: letter and host folder. C: is the host's root unless mapped here.
    std::vector<std::pair<char, std::string>> drives;
    // Drives whose disks fill up: letter and the bytes their files take in the whole run;
    // a write beyond them fails as on a full disk. No entry: the host's disk decides.
    std::vector<std::pair<char, uint64_t>> diskSpace;
    // Host path of the running program; the DOS environment block carries its DOS name.
    std::string programPath;
    // The display trace file; empty: no trace.
    std::string tracePath;
};

// Whether the TIGA driver can take this software interrupt (boot falls back to 7Fh).
bool usableTigaInterrupt(int vector);

// Builds the PC (there is one per process) and tears it down.
void boot(const Config& config);
void powerOff();

// What the host implements: called at every idle point of the program.
class Host {
  public:
    virtual ~Host() = default;
    virtual void idle() = 0;
};
void attachHost(Host* host);

// Thrown by pc::terminate and by hosts that end the run; carries the exit status.
struct ProgramExit {
    int status;
};

// Input queue. Delivery happens at the next idle point, as interrupts do.
enum class MouseButton { Left, Right };
void mouseMotion(int countX, int countY);
void mouseButton(MouseButton button, bool down);
void keyPress(int ascii, int scanCode = 0); // ascii 0 = extended key with scanCode
bool inputPending();
// The mouse driver's own cursor (kept within the ranges the program set).
int mouseCursorX();
int mouseCursorY();
bool mouseInstalled();
bool mouseEventRoutineInstalled();

// Scanout: the picture of the active display as 24-bit RGB, rows top to bottom.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height * 3
};
bool inGraphicsMode();
// The current graphics screen; false in text mode.
bool scanout(Frame& frame);
// The last graphics screen shown, kept when the display returns to text mode.
bool lastGraphicsFrame(Frame& frame);

// The text screen: what the program printed on standard output, as the PC's 80 x 25
// text screen shows it (standard output itself stays as it is). `writes` counts the
// writes so far and changes whenever the screen does; each row carries the number of
// the write that last changed it (0: blank since), so that a host can tell a new line
// from one it has shown before.
constexpr int textScreenColumns = 80;
constexpr int textScreenRows = 25;
struct TextScreen {
    std::vector<std::string> rows =
        std::vector<std::string>(textScreenRows, std::string(textScreenColumns, ' '));
    std::vector<uint64_t> rowWrites = std::vector<uint64_t>(textScreenRows, 0);
    int cursorRow = 0;
    int cursorColumn = 0;
    uint64_t writes = 0;
};
void textScreen(TextScreen& screen);

} // namespace machine
