// Character devices: drivers register them by name at boot; the program opens them
// with 3Dh, closes them with 3Eh and talks to their drivers through IOCTL 44h. Only
// devices open this way: the program's files go through C stdio (dos_open.cpp), so a
// name that is not a device is not found.

#include "machine/pc_state.h"

#include <cstring>

namespace machine::dos {

namespace {

// The longest name the open call looks at; DOS names and device names are far shorter.
constexpr size_t longestDeviceName = 64;

constexpr uint8_t ioctlInformation = 0x00;
constexpr uint8_t ioctlReadControl = 0x02;
constexpr uint8_t ioctlWriteControl = 0x03;
constexpr uint8_t ioctlOutputStatus = 0x07;

constexpr uint8_t requestAccepted = 0xFF;

void fail(pc::Regs& regs, uint16_t error) {
    regs.ax = error;
    regs.carry = true;
}

// Device names compare without regard to case, and the blanks that pad a name to its
// field do not count.
std::string deviceKey(std::string_view name) {
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return upperCase(name);
}

CharacterDevice* openedDevice(uint16_t handle) {
    Dos& dos = pcState().dos;
    const auto found = dos.openDevices.find(handle);
    if (found == dos.openDevices.end()) {
        return nullptr;
    }
    return &dos.devices[found->second];
}

void controlData(pc::Regs& regs, CharacterDevice& device, bool write) {
    const auto& handler = write ? device.writeControl : device.readControl;
    if (!handler) {
        fail(regs, errorInvalidFunction);
        return;
    }
    auto* data = static_cast<uint8_t*>(regs.buffer);
    if (data == nullptr && regs.cx != 0) {
        fail(regs, errorInvalidFunction);
        return;
    }
    // A refused request leaves the buffer as the driver found it: the answer byte does
    // not turn into FFh, which is how the caller tells.
    if (regs.cx != 0 && handler(data, regs.cx)) {
        data[0] = requestAccepted;
    }
    regs.ax = regs.cx;
    regs.carry = false;
}

} // namespace

void addCharacterDevice(CharacterDevice device) {
    pcState().dos.devices.push_back(std::move(device));
}

void openDevice(pc::Regs& regs) {
    Dos& dos = pcState().dos;
    const auto* name = static_cast<const char*>(regs.buffer);
    if (name == nullptr) {
        fail(regs, errorFileNotFound);
        return;
    }
    const std::string key = deviceKey(std::string_view(name, strnlen(name, longestDeviceName)));
    for (size_t index = 0; index < dos.devices.size(); ++index) {
        if (key.empty() || deviceKey(dos.devices[index].name) != key) {
            continue;
        }
        uint16_t handle = firstDeviceHandle;
        while (dos.openDevices.count(handle) != 0) {
            ++handle;
        }
        dos.openDevices[handle] = index;
        regs.ax = handle;
        regs.carry = false;
        return;
    }
    fail(regs, errorFileNotFound);
}

void closeHandle(pc::Regs& regs) {
    if (pcState().dos.openDevices.erase(regs.bx) == 0) {
        fail(regs, errorInvalidHandle);
        return;
    }
    regs.carry = false;
}

void deviceControl(pc::Regs& regs) {
    CharacterDevice* device = openedDevice(regs.bx);
    if (device == nullptr) {
        fail(regs, errorInvalidHandle);
        return;
    }
    switch (regs.al()) {
    case ioctlInformation:
        regs.dx = device->information;
        regs.carry = false;
        break;
    case ioctlReadControl:
        controlData(regs, *device, false);
        break;
    case ioctlWriteControl:
        controlData(regs, *device, true);
        break;
    case ioctlOutputStatus:
        regs.setAl(device->outputStatus ? device->outputStatus() : requestAccepted);
        regs.carry = false;
        break;
    default:
        fail(regs, errorInvalidFunction);
        break;
    }
}

} // namespace machine::dos
