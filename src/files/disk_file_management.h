// SPDX-License-Identifier: MIT
// The Disk File Management screen (main-menu item 3): lists the database files (".DBD") and
// ASCII listings (".DBA") of a directory with their comments and dates, loads a database file
// into the image (F1 LOAD), writes the image as an ASCII listing (F2 ASCII), deletes a file
// (F3 DELETE) and saves the image as a database file (F7 SAVE). It never talks to the PBX.
//
// Directories are typed DOS-style: "A:\SITE1\". A: is the tool's working directory; another
// letter X: is the directory named by the environment variable E7700_DRIVE_X. "\" and "/"
// both separate, and names match without regard to letter case.
#pragma once

#include "console/console.h"
#include "files/detail/dos_paths.h"
#include "files/listing.h"
#include "forms/form_state.h"
#include "forms/text_cells.h"
#include "sysdata/image.h"

namespace e7700 {

// What the screen keeps from one visit to the next (the directory text) and what the tool
// hands it: where drive letters come from and the print steps of the listing.
struct DiskFiles {
    DiskFiles();

    TextCells directory;  // the screen's one cell: "A:\" and blanks at first
    EnvironmentReader environment = process_environment();
    ListingRegistry listing{};
};

// Runs the screen until the user leaves it with F8.
void disk_file_management(Console& console, FormState& forms, SystemDataImage& image,
                          DiskFiles& files);

}  // namespace e7700
