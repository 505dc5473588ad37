// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Where a file picker suggests to start; every value maps to a standard folder of the desktop.
enum class PickerLocationId {
    DocumentsLibrary = 0,
    ComputerFolder = 1,
    Desktop = 2,
    Downloads = 3,
    HomeGroup = 4,
    MusicLibrary = 5,
    PicturesLibrary = 6,
    VideosLibrary = 7,
    Objects3D = 8,
    Unspecified = 9,
};

} // namespace platform
