// Finding the TIGA communication driver: its interrupt from the -i option, the TIGA
// environment variable or the default 7Fh; detection after VESA; and the start of the
// device through the configuration code.
#include "backends/tiga/fake_tiga_driver.h"

#include "app/config_file.h"
#include "app/options.h"
#include "edit/realtime_magnifier.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"

namespace tigatest {
namespace {

// Replaces the environment block with these variables and the program's path.
void setEnvironment(const std::vector<std::string>& variables) {
    // Builds the block in the DOS environment layout: each variable ends in a zero byte, one more
    // zero ends the list, then a count word and the program's path.
    std::string block;
    for (const std::string& variable : variables) {
        block += variable;
        block += '\0';
    }
    // With no variables this zero is the block's first byte, so the list is empty.
    block += '\0';
    // The count word 0001h goes low byte first, ahead of the one path string.
    block += '\x01';
    block += '\0';
    block += "C:\\VORMEL.EXE";
    block += '\0';
    machine::writeConventional(machine::layout::environmentSegment, 0, block.data(),
                               uint32_t(block.size()));
}

// scanOptions takes argc and argv as main gets them, so the program's name goes in as argument 0
// and the real options follow.
void scan(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "VORMEL");
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        // The pointers point into `arguments`, this function's own copy, which lives until
        // scanOptions returns.
        argv.push_back(argument.data());
    }
    scanOptions(int(argv.size()), argv.data());
}

class TigaInterfaceTest : public TigaBackendTest {
  protected:
    // Boots with the driver at `vector`; true when the back-end finds it.
    bool found(int vector, const std::vector<std::string>& environment,
               const std::vector<std::string>& options) {
        machine::boot(config);
        driver.install(vector);
        // Clears any earlier detection so tigaPresent looks for the driver again, after the
        // environment and the options below are in place.
        tiga::tigaState = tiga::TigaState{};
        setEnvironment(environment);
        scan(options);
        return tigaPresent();
    }
};

TEST_F(TigaInterfaceTest, DriverInterruptComesFromTheOptionTheVariableOrTheDefault) {
    struct Case {
        const char* name;
        int vector;
        std::vector<std::string> environment;
        std::vector<std::string> options;
        bool found;
    };
    // Where the driver is found, the interrupt came from the source the name tells; for example
    // TIGA=0x160 lies above FFh, the highest interrupt, so the default 7Fh is searched and the
    // driver put there is found.
    const Case cases[] = {
        {"default 7Fh", 0x7F, {"PATH=C:\\"}, {}, true},
        {"not at the default", 0x60, {"PATH=C:\\"}, {}, false},
        {"variable, hexadecimal", 0x60, {"TIGA=0x60"}, {}, true},
        {"variable, decimal", 0x60, {"PATH=C:\\", "TIGA=96"}, {}, true},
        {"variable with a blank after its name", 0x60, {"TIGA =0X60"}, {}, true},
        {"variable of driver options", 0x60, {"TIGA=-mC:\\TIGA -i0x60 -lC:\\TIGA"}, {}, true},
        {"variable that is no number", 0x7F, {"TIGA=none"}, {}, true},
        {"variable out of range", 0x7F, {"TIGA=0x160"}, {}, true},
        {"other variable names", 0x60, {"TIGAX=96", "XTIGA=96", "tiga=96"}, {}, false},
        {"option, hexadecimal", 0x60, {}, {"-i0x60"}, true},
        {"option, decimal", 0x60, {}, {"-v", "-i96"}, true},
        {"option wins over the variable", 0x60, {"TIGA=0x7F"}, {"-i0x60"}, true},
        {"option after a slash is not taken", 0x60, {}, {"/i96"}, false},
        {"option after a non-option is not read", 0x60, {}, {"picture", "-i96"}, false},
        {"option without a number", 0x7F, {}, {"-i"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(c.vector, c.environment, c.options), c.found);
        // Each case ends with a power-off so the next one boots a fresh machine.
        machine::powerOff();
    }
    // Rescans with no options, so the -i of the last cases does not stay in force for later tests.
    scan({});
}

TEST_F(TigaInterfaceTest, InterfaceOpensOnlyWithTheDriversAnswer) {
    machine::boot(config);
    EXPECT_FALSE(tigaPresent()); // nobody at 7Fh
    // A handler that keeps the carry set, or answers without the signature.
    machine::installInterrupt(
        0x7F, [](pc::Regs&) {}, 0x0190, 0);
    EXPECT_FALSE(tigaPresent());
    machine::installInterrupt(
        0x7F,
        [](pc::Regs& regs) {
            regs.carry = false;
            regs.bx = 0x4321;
        },
        0x0190, 0);
    // The carry is clear here, but 4321h in BX is not the signature the back-end checks for.
    EXPECT_FALSE(tigaPresent());
    // A driver that refuses the open.
    driver.install();
    machine::installFarRoutine(FakeTigaDriver::routineSegment, 4 * 2,
                               [](const pc::FarArgument*, int) { return uint32_t(0xFFFF); });
    // The far routine at offset 4 * 2 of the driver's segment now answers FFFFh, which counts as a
    // refused open.
    EXPECT_FALSE(tigaPresent());
}

TEST_F(TigaInterfaceTest, DetectionTakesVesaFirstThenTiga) {
    machine::boot(config);
    driver.install();
    EXPECT_EQ(detectDevice(), DeviceTiga);
    // Detection leaves one driver request behind, "2: 1".
    EXPECT_EQ(driver.texts(), (std::vector<std::string>{"2: 1"}));
    machine::powerOff();

    machine::boot(config);
    // With no driver at 7Fh, detection settles on the next device, DevicePgl.
    EXPECT_EQ(detectDevice(), DevicePgl);
    machine::powerOff();

    config.display = machine::DisplayKind::Vesa;
    machine::boot(config);
    driver.calls.clear();
    driver.install();
    EXPECT_EQ(detectDevice(), DeviceVesa);
    // The calls are cleared before the driver is installed, so an empty list shows that VESA
    // answered first and TIGA was never asked.
    EXPECT_TRUE(driver.calls.empty());
}

TEST_F(TigaInterfaceTest, StartingTheDeviceAppliesTheUniformPaletteAndHooksTheMagnifier) {
    boot();
    magnifierRequest = nullptr;
    programSettings.useEms = 0;
    int16_t result = -1;
    const std::string printed = printedBy([&] { result = startDevice(); });
    EXPECT_EQ(result, 0);
    // With useEms at 0 the output begins with the request for expanded memory; the test passes as
    // long as the device still starts.
    EXPECT_EQ(printed.rfind("This program would like 2MB of expanded memory!\n", 0), 0u) << printed;
    EXPECT_EQ(magnifierRequest, &fbitSet);
    EXPECT_EQ(graphicsDriver->init, &tiga::initialise);
    // Palette 4 applied entry by entry, then the whole-mode viewport.
    const auto entries = driver.matching("76: 3E29 6");
    ASSERT_GE(entries.size(), 256u);
    const Palette& uniform = *builtInPalette(PaletteUniform);
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& rgb = uniform.entries[i];
        char expected[64];
        // Components go sign-extended from their byte.
        std::snprintf(expected, sizeof expected, "76: 3E29 6 %X 0 %X %X %X 0", i,
                      uint16_t(int8_t(rgb.red)), uint16_t(int8_t(rgb.green)),
                      uint16_t(int8_t(rgb.blue)));
        EXPECT_EQ(entries[entries.size() - 256 + size_t(i)], expected);
    }
    // The viewport request is 280h by 1E0h at 0,0: 640 by 480, the whole mode.
    EXPECT_EQ(driver.calls.back().text, "1: 3E2D 4 280 1E0 0 0");
    EXPECT_EQ(displayInfo->viewWidth, 640);

    // The magnifier's items reach the module through the hook.
    EXPECT_EQ(driver.during([] { magnifierRequest(1, 10, 20); }),
              (std::vector<std::string>{"11: 4120 3 0 2 1 0 2 A 0 2 14"}));
    // Puts the hook and useEms back so later tests start from the usual settings.
    magnifierRequest = nullptr;
    programSettings.useEms = 1;
}

} // namespace
} // namespace tigatest
