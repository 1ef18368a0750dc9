// The editions' menu bars and accelerator tables: every bar as the program loads it, item by
// item with its menu ids, every table key by key, and the menu-id table each edition sets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EditionFixture.h"
#include "application/TProduct.h"
#include "framework/win32/LMenuBar.h"
#include "platform/win32/WinMenuRecords.h"
#include "platform/win32/WinMenus.h"

namespace {

// Expected state of one bar: id is the resource id handed to the LMenuBar constructor, listing
// must equal ListBar's text for that bar character for character, and keys must name each entry of
// the accelerator table the bar installs, each exactly once.
struct ExpectedBar {
  SInt16 id;
  // One line per item, nested menus indented: "[menu id] title", "command text [shortcut]", "-".
  const char* listing;
  // The table's keys as "shortcut=command".
  const char* keys;
};

// clang-format off
const ExpectedBar kBars[] = {
    {128,
     R"([0] &File
  8009 &Export As Image...
  -
  109 &Print Star Chart... [Ctrl+P]
  -
  4017 Set Home Location...
  5005 Set Horizon Image...
  127 P&references... [Ctrl+Shift+P]
  -
  110 E&xit [Ctrl+Q]
[1] &Edit
  111 &Undo [Ctrl+Z]
  128 &Redo [Ctrl+Shift+Z]
  -
  112 Cu&t [Ctrl+X]
  113 &Copy [Ctrl+C]
  114 &Paste [Ctrl+V]
  -
  4014 Select &None [Ctrl+Y]
[2] &View
  7003 Show Scrollbars
  7915 Show Orbalis  Panel [Ctrl+G]
  -
  5002 &Daylight [Ctrl+D]
[3] Nimbrel
  8054 Update Data Files...
  4518 Preferences for Auto Updates...
  -
[4] &Window
  101 <placeholder>
[5] &Help
  101 &About Orvane Alvor...
  8003 Chec&k for Updates
  -
  8051 &Online Help...
  -
  8050 User's Guide
  8056 Companion Book
  -
  8055 Image Credits...
)",
     "Ctrl+Shift+P=127 Ctrl+B=4490 Ctrl+C=113 Ctrl+D=5002 Ctrl+Shift+D=5110 Ctrl+F=4004 Ctrl+G=7915 Ctrl+Shift+H=6131 Ctrl+J=4500 Ctrl+P=109 Ctrl+Q=110 Ctrl+V=114 Ctrl+X=112 Ctrl+Y=4014 Ctrl+Z=111 Ctrl+Shift+Z=128 F3=4004 Alt+F4=104"},
    {129,
     R"([0] &File
  102 &New [Ctrl+N]
  103 &Open... [Ctrl+O]
  -
  8025 New Comet Orbiting Sun...
  8026 New Asteroid Orbiting Sun...
  8027 New Earth Satellite...
  -
  104 &Close [Alt+F4]
  105 &Save [Ctrl+S]
  106 Save &As...
  118 Save A Copy As...
  107 &Revert
  -
  4050 Edit Document Notes...
  -
  8010 Make Movie...
  -
  8009 &Export As Image...
  -
  109 &Print... [Ctrl+P]
  -
  4017 Set Home Location...
  127 P&references... [Ctrl+Shift+P]
  -
  110 E&xit [Ctrl+Q]
[1] &Edit
  111 &Undo [Ctrl+Z]
  128 &Redo [Ctrl+Shift+Z]
  -
  112 Cu&t [Ctrl+X]
  113 &Copy [Ctrl+C]
  114 &Paste [Ctrl+V]
  -
  4004 &Find... [Ctrl+F]
  4014 Select &None [Ctrl+Y]
  -
  4003 Show Info... [Ctrl+I]
[2] &View
  7003 Show Scrollbars
  4490 Hide Toolbar [Ctrl+B]
  4491 Show All Controls
  -
  5091 Clear All Selections
  -
  5002 &Daylight [Ctrl+D]
  -
  [3] Solar System
    -
  [4] Stars
    -
  [5] &Constellations
    6008 Boundaries
    6010 Labels
    6009 Illustrations
    -
    5019 Auto Identify [Ctrl+K]
    -
    5014 Constellation Options... [Ctrl+Shift+K]
    -
  [6] Deep Space
    -
  [7] Other
    -
  -
  5032 Celestial Grid [Ctrl+Shift+C]
  5033 Celestial Poles
  5021 Local Meridian
  5040 The Ecliptic [Ctrl+Shift+E]
  5023 Zenith/Nadir
  -
  6005 Feet
[8] &Options
  4002 Viewing Location... [Ctrl+L]
  6130 Go &Home (Location Only)
  6131 Go &Home (Default View) [Ctrl+Shift+H]
  -
  4500 Show View Options [Ctrl+J]
  -
  [9] Solar System
    -
  [10] Stars
    -
  [11] Deep Space
    -
  [12] Other Options
    -
  -
  4507 Save Current Options As Default
  4503 Save Preset...
  [13] Presets
    4501 &Default [Ctrl+Shift+J]
[14] &Labels
  5110 Show Labels [Ctrl+Shift+D]
  -
[15] Nimbrel
  8054 Update Data Files
  4518 Preferences for Auto Updates...
  -
  8019 Online Telescope Imaging...
  -
  8042 Stop Downloads
[16] &Favourites
  7913 Show Favourites Panel [Ctrl+Shift+B]
  7916 Refresh Favourites
  -
  7914 Save Favourite
  7911 Add Favourite
  7912 Add Favourite Folder [Ctrl+Shift+N]
  -
[17] &Window
  101 <placeholder>
[18] &Help
  101 &About Orvane Dusane...
  [19] About Plug-in
    -
  8003 Chec&k for Updates
  -
  8051 &Online Help...
  -
  8050 User's Guide...
  8056 Companion Book
  -
  8055 Image Credits...
)",
     "Ctrl+Shift+P=127 Ctrl+B=4490 Ctrl+C=113 Ctrl+D=5002 Ctrl+Shift+D=5110 Ctrl+F=4004 Ctrl+Shift+H=6131 Ctrl+I=4003 Ctrl+J=4500 Ctrl+K=5019 Ctrl+Shift+K=5014 Ctrl+L=4002 Ctrl+N=102 Ctrl+O=103 Ctrl+P=109 Ctrl+Q=110 Ctrl+S=105 Ctrl+V=114 Ctrl+X=112 Ctrl+Y=4014 Ctrl+Z=111 Ctrl+Shift+Z=128 F3=4004 Alt+F4=104 Ctrl+Shift+C=5032 Ctrl+Shift+E=5040 Ctrl+Shift+J=4501 Ctrl+Shift+B=7913 Ctrl+Shift+N=7912"},
    {130,
     R"([0] &File
  102 &New File [Ctrl+N]
  103 &Open... [Ctrl+O]
  -
  8025 New Comet Orbiting Sun...
  8026 New Asteroid Orbiting Sun...
  8027 New Earth Satellite...
  -
  104 &Close [Alt+F4]
  105 &Save [Ctrl+S]
  106 Save &As...
  4006 Save As Event In Calendar...
  118 Save A Copy As...
  107 &Revert
  -
  4050 Edit Document Notes...
  -
  8010 Make Movie...
  -
  8009 &Export As Image...
  7919 Export As &QuickTime VR...
  8015 Export Data...
  8021 Export All Logs...
  -
  109 &Print... [Ctrl+P]
  -
  4512 Rebuild Log Index File
  4508 Build &Data File...
  -
  4017 Set Home Location...
  127 P&references... [Ctrl+Shift+P]
  -
  110 E&xit [Ctrl+Q]
[1] &Edit
  111 &Undo [Ctrl+Z]
  128 &Redo [Ctrl+Shift+Z]
  -
  112 Cu&t [Ctrl+X]
  113 &Copy [Ctrl+C]
  114 &Paste [Ctrl+V]
  -
  5000 Edit Custom &Horizon
  -
  4550 Edit Equipment List...
  -
  [2] Columns
    -
  -
  4004 &Find... [Ctrl+F]
  4015 &Centre On... [Ctrl+U]
  4014 Select &None [Ctrl+Y]
  -
  4003 Show Info... [Ctrl+I]
[3] &View
  7003 Show Scrollbars
  4490 Hide Toolbar [Ctrl+B]
  7011 Show Buttonbar
  4491 Show All Controls
  8101 Fullscreen [F7]
  -
  4509 Show Graph [Ctrl+G]
  -
  4046 Open Telescope Panel [Ctrl+T]
  -
  5091 Clear All Selections
  -
  5001 &Horizon [Ctrl+H]
  5002 &Daylight [Ctrl+D]
  -
  [4] Solar System
    -
    4045 Reset Planet Magnifications
  [5] Stars
    -
  [6] &Constellations
    6008 Boundaries
    6010 Labels
    6009 Illustrations
    -
    5019 Auto Identify [Ctrl+K]
    -
    5014 Constellation Options... [Ctrl+Shift+K]
    -
  [7] Deep Space
    -
  [8] Other
    -
  -
  [9] Alt/Az Guides
    5020 Horizon Line
    5021 Meridian
    5022 Grid [Ctrl+Shift+L]
    -
    5023 Zenith/Nadir
    -
    5025 Options...
  [10] Celestial Guides
    5030 Equator
    5031 Meridian
    5032 Grid [Ctrl+Shift+C]
    5034 Reference Axes
    -
    5033 Celestial Poles
    -
    5035 Options...
  [11] Ecli&ptic Guides
    5040 The Ecliptic [Ctrl+Shift+E]
    5041 Meridian
    5042 Grid
    5044 Reference Axes
    -
    5043 Poles
    -
    5045 Options...
  [12] &Galactic Guides
    5050 Equator
    5051 Meridian
    5052 Grid [Ctrl+Shift+G]
    5054 Reference Axes
    -
    5053 Poles
    -
    5055 Options...
  [13] Extra-galactic Guides
    5080 Equator
    5081 Meridian
    5082 Grid
    5084 Reference Axes
    -
    5083 Poles
    -
    5085 Options...
  -
  7900 Log Markers
  -
  6005 Feet
[14] &Options
  4002 Viewing Location... [Ctrl+L]
  6130 Go &Home (Location Only)
  6131 Go &Home (Default View) [Ctrl+Shift+H]
  -
  4500 Show View Options [Ctrl+J]
  -
  [15] Solar System
    -
  [16] Stars
    -
  [17] Deep Space
    -
  [18] Other Options
    -
  -
  4507 Save Current Options As Default
  4503 Save Preset...
  [19] Presets
    4501 &Default [Ctrl+Shift+J]
  -
  5107 Orbit / Path Options...
  4510 Graph Options...
  -
  [20] &Orientation
    4805 &Local (Standard)
    4806 &Equatorial
    4807 Ecli&ptic
    4808 &Galactic
    4809 &Super Galactic
  [21] &Flip
    5812 &None
    5809 &Horizontal
    5810 &Vertical
    5811 Horizontal &and Vertical
  -
  4010 White Sky [Ctrl+Shift+W]
  4019 Night Vision
  [22] Theme
    -
[23] &Labels
  5110 Show Labels [Ctrl+Shift+D]
  -
[24] Nimbrel
  8054 Update Data Files
  4518 Preferences for Auto Updates...
  -
  8041 Automatic Star Downloads
  8040 Download Stars Now
  -
  8002 Show Photographic Image
  -
  8019 Online Telescope Imaging...
  -
  8042 Stop Downloads
[25] &Favourites
  7913 Show Favourites Panel [Ctrl+Shift+B]
  7916 Refresh Favourites
  -
  7914 Save Favourite
  7911 Add Favourite
  7912 Add Favourite Folder [Ctrl+Shift+N]
  -
[26] &Window
  101 <placeholder>
  -
[27] &Help
  101 &About Orvane Corvel...
  [28] About Plug-in
    -
  8003 Chec&k for Updates
  -
  8051 &Online Help...
  -
  8050 User's Guide...
  8056 Companion Book
  -
  8055 Image Credits...
)",
     "Ctrl+Shift+P=127 Ctrl+B=4490 Ctrl+Shift+B=7913 Ctrl+C=113 Ctrl+D=5002 Ctrl+Shift+D=5110 Ctrl+F=4004 Ctrl+G=4509 Ctrl+H=5001 Ctrl+Shift+H=6131 Ctrl+I=4003 Ctrl+J=4500 Ctrl+Shift+J=4501 Ctrl+K=5019 Ctrl+Shift+K=5014 Ctrl+L=4002 Ctrl+N=102 Ctrl+Shift+N=7912 Ctrl+O=103 Ctrl+P=109 Ctrl+Q=110 Ctrl+S=105 Ctrl+T=4046 Ctrl+U=4015 Ctrl+V=114 Ctrl+Shift+W=4010 Ctrl+X=112 Ctrl+Y=4014 Ctrl+Z=111 Ctrl+Shift+Z=128 F3=4004 Alt+F4=104 F10=4493 F11=4494 F7=8101 Ctrl+Shift+L=5022 Ctrl+Shift+C=5032 Ctrl+Shift+E=5040 Ctrl+Shift+G=5052"},
    {131,
     R"([0] &File
  102 &New [Ctrl+N]
  103 &Open... [Ctrl+O]
  -
  8025 New Comet Orbiting Sun...
  8026 New Asteroid Orbiting Sun...
  8027 New Earth Satellite...
  -
  104 &Close [Alt+F4]
  105 &Save [Ctrl+S]
  106 Save &As...
  118 Save A Copy As...
  107 &Revert
  -
  4050 Edit Document Notes...
  -
  8010 Make Movie...
  -
  8009 &Export As Image...
  8015 Export Data...
  8021 Export Logs...
  -
  109 &Print... [Ctrl+P]
  -
  4512 Rebuild Log Index File
  4508 Build &Data File...
  -
  4520 Hide Gastel
  4521 Show Gastel
  -
  4017 Set Home Location...
  4055 Gastel Preferences...
  127 Fennick P&references... [Ctrl+Shift+P]
  -
  110 E&xit [Ctrl+Q]
[1] &Edit
  111 &Undo [Ctrl+Z]
  128 &Redo [Ctrl+Shift+Z]
  -
  112 Cu&t [Ctrl+X]
  113 &Copy [Ctrl+C]
  114 &Paste [Ctrl+V]
  -
  5000 Edit Custom &Horizon
  -
  4550 Edit Equipment List...
  -
  [2] Columns
    -
  -
  4004 &Find... [Ctrl+F]
  4015 &Centre On... [Ctrl+U]
  4014 Select &None [Ctrl+Y]
  -
  4003 Show Info... [Ctrl+I]
[3] &View
  6132 Send To Dome [Ctrl+Shift+Esc]
  4490 Hide Toolbar [Ctrl+B]
  7011 Show Buttonbar
  4491 Show All Controls [F8]
  -
  4509 Show Graph [Ctrl+G]
  -
  5091 Clear All Selections
  -
  5001 &Horizon [Ctrl+H]
  5002 &Daylight [Ctrl+D]
  -
  [4] Solar System
    -
  [5] Stars
    -
  [6] &Constellations
    6008 Boundaries
    6010 Labels
    6009 Illustrations
    -
    5019 Auto Identify [Ctrl+K]
    -
    5014 Constellation Options... [Ctrl+Shift+K]
    -
  [7] Deep Space
    -
  [8] Other
    -
  -
  [9] Alt/Az Guides
    5020 Horizon Line
    5021 Meridian
    5022 Grid [Ctrl+Shift+L]
    -
    5023 Zenith/Nadir
    -
    5025 Options...
  [10] Celestial Guides
    5030 Equator
    5031 Meridian
    5032 Grid [Ctrl+Shift+C]
    5034 Reference Axes
    -
    5033 Celestial Poles
    -
    5035 Options...
  [11] Ecli&ptic Guides
    5040 The Ecliptic [Ctrl+Shift+E]
    5041 Meridian
    5042 Grid
    5044 Reference Axes
    -
    5043 Poles
    -
    5045 Options...
  [12] &Galactic Guides
    5050 Equator
    5051 Meridian
    5052 Grid [Ctrl+Shift+G]
    5054 Reference Axes
    -
    5053 Poles
    -
    5055 Options...
  [13] Extra-galactic Guides
    5080 Equator
    5081 Meridian
    5082 Grid
    5084 Reference Axes
    -
    5083 Poles
    -
    5085 Options...
  -
  7900 Log Markers
  -
  6005 Feet
[14] &Options
  4002 Viewing Location... [Ctrl+L]
  6130 Go &Home (Location Only)
  6131 Go &Home (Default View) [Ctrl+Shift+H]
  -
  4500 Show View Options [Ctrl+J]
  -
  [15] Solar System
    -
    4045 Reset Planet Magnifications
  [16] Stars
    -
  [17] Deep Space
    -
  [18] Other Options
    -
  -
  4507 Save Current Options As Default
  4503 Save Preset...
  [19] Presets
    4501 &Default [Ctrl+Shift+J]
  -
  5107 Orbit / Path Options...
  4510 Graph Options...
  -
  [20] &Orientation
    4805 &Local (Standard)
    4806 &Equatorial
    4807 Ecli&ptic
    4808 &Galactic
    4809 &Super Galactic
  -
  4010 White Sky [Ctrl+Shift+W]
  4011 Invert Sky
  4019 Night Vision
  [21] Theme
    -
  -
  4081 Always Refresh Info
  4080 Refresh Info
[22] &Labels
  5110 Show Labels [Ctrl+Shift+D]
  -
[23] Nimbrel
  8014 Astronomy News...
  8054 Update Data Files
  4518 Preferences for Auto Updates...
  -
  8041 Automatic Star Downloads
  8040 Download Stars Now
  -
  8019 Online Telescope Imaging...
  -
  8042 Stop Downloads
[24] &Favourites
  7916 Refresh Favourites
  -
  8060 Kill All Slides
  8061 Refresh Movies Cache
  -
  7914 Save Favourite
  7911 Add Favourite
  7917 Add Media Favourite
  7912 Add Favourite Folder [Ctrl+Shift+N]
  -
[25] &Window
  101 <placeholder>
  -
[26] &Help
  101 &About Orvane Fennick...
  [27] About Plug-in
    -
  -
  8050 User's Guide...
  8055 &Image Credits
  -
  8051 &On-line Help
  8003 Chec&k for Updates
)",
     "Ctrl+Shift+P=127 Ctrl+B=4490 Ctrl+C=113 Ctrl+D=5002 Ctrl+Shift+D=5110 Ctrl+F=4004 Ctrl+G=4509 Ctrl+H=5001 Ctrl+Shift+H=6131 Ctrl+I=4003 Ctrl+J=4500 Ctrl+Shift+J=4501 Ctrl+L=4002 Ctrl+N=102 Ctrl+O=103 Ctrl+P=109 Ctrl+Q=110 Ctrl+S=105 Ctrl+T=6150 Ctrl+U=4015 Ctrl+V=114 Ctrl+X=112 Ctrl+Y=4014 Ctrl+Z=111 Ctrl+Shift+Z=128 Ctrl+Shift+Esc=6132 F3=4004 Alt+F4=104 F8=4491 Ctrl+K=5019 Ctrl+Shift+K=5014 Ctrl+Shift+L=5022 Ctrl+Shift+C=5032 Ctrl+Shift+E=5040 Ctrl+Shift+G=5052 Ctrl+Shift+W=4010 Ctrl+Shift+N=7912"},
    {132,
     R"([0] &File
  102 &New File [Ctrl+N]
  103 &Open... [Ctrl+O]
  -
  8025 New Comet Orbiting Sun...
  8026 New Asteroid Orbiting Sun...
  8027 New Earth Satellite...
  -
  104 &Close [Alt+F4]
  105 &Save [Ctrl+S]
  106 Save &As...
  4006 Save As Event In Calendar...
  118 Save A Copy As...
  107 &Revert
  -
  4050 Edit Document Notes...
  -
  8010 Make Movie...
  -
  8009 &Export As Image...
  7919 Export As &QuickTime VR...
  8015 Export Data...
  8021 Export All Logs...
  -
  109 &Print... [Ctrl+P]
  -
  4512 Rebuild Log Index File
  4508 Build &Data File...
  -
  4017 Set Home Location...
  127 P&references... [Ctrl+Shift+P]
  -
  110 E&xit [Ctrl+Q]
[1] &Edit
  111 &Undo [Ctrl+Z]
  128 &Redo [Ctrl+Shift+Z]
  -
  112 Cu&t [Ctrl+X]
  113 &Copy [Ctrl+C]
  114 &Paste [Ctrl+V]
  -
  5000 Edit Custom &Horizon
  -
  4550 Edit Equipment List...
  -
  [2] Columns
    -
  -
  4004 &Find... [Ctrl+F]
  4015 &Centre On... [Ctrl+U]
  4014 Select &None [Ctrl+Y]
  -
  4003 Show Info... [Ctrl+I]
[3] &View
  7003 Show Scrollbars
  4490 Hide Toolbar [Ctrl+B]
  7011 Show Buttonbar
  4491 Show All Controls
  8101 Fullscreen [F7]
  -
  4509 Show Graph [Ctrl+G]
  -
  4046 Open Telescope Panel [Ctrl+T]
  -
  5091 Clear All Selections
  -
  5001 &Horizon [Ctrl+H]
  5002 &Daylight [Ctrl+D]
  -
  [4] Solar System
    -
    4045 Reset Planet Magnifications
  [5] Stars
    -
  [6] &Constellations
    6008 Boundaries
    6010 Labels
    6009 Illustrations
    -
    5019 Auto Identify [Ctrl+K]
    -
    5014 Constellation Options... [Ctrl+Shift+K]
    -
  [7] Deep Space
    -
  [8] Other
    -
  -
  [9] Alt/Az Guides
    5020 Horizon Line
    5021 Meridian
    5022 Grid [Ctrl+Shift+L]
    -
    5023 Zenith/Nadir
    -
    5025 Options...
  [10] Celestial Guides
    5030 Equator
    5031 Meridian
    5032 Grid [Ctrl+Shift+C]
    5034 Reference Axes
    -
    5033 Celestial Poles
    -
    5035 Options...
  [11] Ecli&ptic Guides
    5040 The Ecliptic [Ctrl+Shift+E]
    5041 Meridian
    5042 Grid
    5044 Reference Axes
    -
    5043 Poles
    -
    5045 Options...
  [12] &Galactic Guides
    5050 Equator
    5051 Meridian
    5052 Grid [Ctrl+Shift+G]
    5054 Reference Axes
    -
    5053 Poles
    -
    5055 Options...
  [13] Extra-galactic Guides
    5080 Equator
    5081 Meridian
    5082 Grid
    5084 Reference Axes
    -
    5083 Poles
    -
    5085 Options...
  -
  7900 Log Markers
  -
  6005 Feet
[14] &Options
  4002 Viewing Location... [Ctrl+L]
  6130 Go &Home (Location Only)
  6131 Go &Home (Default View) [Ctrl+Shift+H]
  -
  4500 Show View Options [Ctrl+J]
  -
  [15] Solar System
    -
  [16] Stars
    -
  [17] Deep Space
    -
  [18] Other Options
    -
  -
  4507 Save Current Options As Default
  4503 Save Preset...
  [19] Presets
    4501 &Default [Ctrl+Shift+J]
  -
  5107 Orbit / Path Options...
  4510 Graph Options...
  -
  [20] &Orientation
    4805 &Local (Standard)
    4806 &Equatorial
    4807 Ecli&ptic
    4808 &Galactic
    4809 &Super Galactic
  [21] &Flip
    5812 &None
    5809 &Horizontal
    5810 &Vertical
    5811 Horizontal &and Vertical
  -
  4010 White Sky [Ctrl+Shift+W]
  4019 Night Vision
  [22] Theme
    -
[23] &Labels
  5110 Show Labels [Ctrl+Shift+D]
  -
[24] Nimbrel
  8054 Update Data Files
  4518 Preferences for Auto Updates...
  -
  8041 Automatic Star Downloads
  8040 Download Stars Now
  -
  8002 Show Photographic Image
  -
  8019 Online Telescope Imaging...
  -
  8042 Stop Downloads
[25] &Favourites
  7913 Show Favourites Panel [Ctrl+Shift+B]
  7916 Refresh Favourites
  -
  7914 Save Favourite
  7911 Add Favourite
  7912 Add Favourite Folder [Ctrl+Shift+N]
  -
[26] &Window
  101 <placeholder>
  -
[27] &Help
  101 &About Orvane Brenta...
  [28] About Plug-in
    -
  8003 Chec&k for Updates
  -
  8051 &Online Help...
  -
  8050 User's Guide
  8056 Companion Book
  -
  8055 Image Credits...
)",
     "Ctrl+Shift+P=127 Ctrl+B=4490 Ctrl+Shift+B=7913 Ctrl+C=113 Ctrl+D=5002 Ctrl+Shift+D=5110 Ctrl+F=4004 Ctrl+G=4509 Ctrl+H=5001 Ctrl+Shift+H=6131 Ctrl+I=4003 Ctrl+J=4500 Ctrl+Shift+J=4501 Ctrl+K=5019 Ctrl+Shift+K=5014 Ctrl+L=4002 Ctrl+N=102 Ctrl+Shift+N=7912 Ctrl+O=103 Ctrl+P=109 Ctrl+Q=110 Ctrl+S=105 Ctrl+T=4046 Ctrl+U=4015 Ctrl+V=114 Ctrl+Shift+W=4010 Ctrl+X=112 Ctrl+Y=4014 Ctrl+Z=111 Ctrl+Shift+Z=128 F3=4004 Alt+F4=104 F10=4493 F11=4494 F7=8101 Ctrl+Shift+L=5022 Ctrl+Shift+C=5032 Ctrl+Shift+E=5040 Ctrl+Shift+G=5052"},
    {136,
     R"([0] &File
  105 &Save [Ctrl+S]
  106 Save &As...
  118 Save A Copy As...
  -
  8025 New Comet Orbiting Sun...
  8026 New Asteroid Orbiting Sun...
  8027 New Earth Satellite...
  -
  -
  4050 Edit Document Notes...
  -
  8009 &Export As Image...
  -
  109 &Print... [Ctrl+P]
  -
  4508 Build &Data File...
  4017 Set Home Location...
  4055 Projector Preferences...
  127 P&references... [Ctrl+Shift+P]
  -
  110 E&xit [Ctrl+Q]
[1] &Edit
  112 Cu&t [Ctrl+X]
  113 &Copy [Ctrl+C]
  114 &Paste [Ctrl+V]
  -
  5000 Edit Custom &Horizon
  -
  [2] Columns
    -
  -
  4004 &Find... [Ctrl+F]
  4015 &Centre On... [Ctrl+U]
  4014 Select &None [Ctrl+Y]
  -
  4003 Show Info... [Ctrl+I]
[3] &View
  5091 Clear All Selections
  -
  5001 &Horizon [Ctrl+H]
  5002 &Daylight [Ctrl+D]
  -
  [4] Solar System
    -
  [5] Stars
    -
  [6] &Constellations
    6008 Boundaries
    6010 Labels
    6009 Illustrations
    -
    5019 Auto Identify [Ctrl+K]
    -
    5014 Constellation Options... [Ctrl+Shift+K]
    -
  [7] Deep Space
    -
  [8] Other
    -
  -
  [9] Alt/Az Guides
    5020 Horizon Line
    5021 Meridian
    5022 Grid [Ctrl+Shift+L]
    -
    5023 Zenith/Nadir
    -
    5025 Options...
  [10] Celestial Guides
    5030 Equator
    5031 Meridian
    5032 Grid [Ctrl+Shift+C]
    5034 Reference Axes
    -
    5033 Celestial Poles
    -
    5035 Options...
  [11] Ecli&ptic Guides
    5040 The Ecliptic [Ctrl+Shift+E]
    5041 Meridian
    5042 Grid
    5044 Reference Axes
    -
    5043 Poles
    -
    5045 Options...
  [12] &Galactic Guides
    5050 Equator
    5051 Meridian
    5052 Grid [Ctrl+Shift+G]
    5054 Reference Axes
    -
    5053 Poles
    -
    5055 Options...
  [13] Extra-galactic Guides
    5080 Equator
    5081 Meridian
    5082 Grid
    5084 Reference Axes
    -
    5083 Poles
    -
    5085 Options...
  -
  6005 Feet
[14] &Options
  4002 Viewing Location... [Ctrl+L]
  6130 Go &Home (Location Only)
  6131 Go &Home (Default View) [Ctrl+Shift+H]
  -
  4500 Show View Options [Ctrl+J]
  -
  [15] Solar System
    -
    4045 Reset Planet Magnifications
  [16] Stars
    -
  [17] Deep Space
    -
  [18] Other Options
    -
  -
  4507 Save Current Options As Default
  4503 Save Preset...
  [19] Presets
    4501 &Default [Ctrl+Shift+J]
  -
  5107 Orbit / Path Options...
  -
  [20] &Orientation
    4805 &Local (Standard)
    4806 &Equatorial
    4807 Ecli&ptic
    4808 &Galactic
    4809 &Super Galactic
  -
  4010 White Sky [Ctrl+Shift+W]
  4019 Red Screen
  [21] Theme
    -
[22] &Labels
  5110 Show Labels [Ctrl+Shift+D]
  -
[23] Nimbrel
  8054 Update Data Files
  4518 Preferences for Auto Updates...
  -
  8041 Automatic Star Downloads
  8040 Download Stars Now
  -
  8042 Stop Downloads
[24] &Favourites
  7913 Show Favourites Panel [Ctrl+Shift+B]
  7916 Refresh Favourites
  -
  7914 Save Favourite
  7911 Add Favourite
  7917 Add Media Favourite
  7912 Add Favourite Folder [Ctrl+Shift+N]
  -
[25] &Window
  101 <placeholder>
  -
[26] &Help
  101 &About Orvane...
  -
  8050 User's Guide...
  8055 &Image Credits
  -
  8051 &On-line Help
  8003 Chec&k for Updates
)",
     "Ctrl+Shift+P=127 Ctrl+B=4490 Ctrl+C=113 Ctrl+D=5002 Ctrl+Shift+D=5110 Ctrl+F=4004 Ctrl+G=4509 Ctrl+H=5001 Ctrl+Shift+H=6131 Ctrl+I=4003 Ctrl+J=4500 Ctrl+Shift+J=4501 Ctrl+L=4002 Ctrl+N=102 Ctrl+O=103 Ctrl+P=109 Ctrl+Q=110 Ctrl+S=105 Ctrl+T=6150 Ctrl+U=4015 Ctrl+V=114 Ctrl+X=112 Ctrl+Y=4014 Ctrl+Z=111 Ctrl+Shift+Z=128 Ctrl+Shift+Esc=6132 F3=4004 Alt+F4=104 Ctrl+K=5019 Ctrl+Shift+K=5014 Ctrl+Shift+L=5022 Ctrl+Shift+C=5032 Ctrl+Shift+E=5040 Ctrl+Shift+G=5052 Ctrl+Shift+W=4010 Ctrl+Shift+B=7913 Ctrl+Shift+N=7912"},
    {137,
     R"([0] &File
  109 &Print... [Ctrl+P]
  110 E&xit [Ctrl+Q]
[1] &View
  8101 Fullscreen Primary Display [F7]
  8103 Fullscreen Secondary Display [F8]
[2] &Window
  101 <placeholder>
  -
[3] &Help
  101 &About Orvane Gastel...
)",
     "F7=8101 F8=8103 Ctrl+P=109 Ctrl+Q=110"},
};
// clang-format on

std::string MenuText(HMENU menu, int position) {
  // The buffer is zeroed so that if GetMenuStringA copies nothing, the result is an empty string
  // and never leftover stack bytes; titles longer than 299 characters come back cut short, still
  // terminated.
  char text[300] = {};
  // MF_BYPOSITION makes position a zero-based index among the items; addressing by command id
  // would fail for separators and submenu titles, and would be ambiguous where two items share an
  // id such as 101.
  GetMenuStringA(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

// Maps a submenu handle back to the id of the LMenu that owns it, by walking the bar's menus until
// a handle matches; this gives the bracketed numbers in the listings.
SInt16 IdOfMenu(const LMenuBar& bar, HMENU handle) {
  // NextMenu is started from nullptr and advances the pointer in place, returning false once every
  // menu of the bar has been visited.
  LMenu* menu = nullptr;
  while (bar.NextMenu(menu))
    if (menu->GetMenuHandle() == handle) return menu->GetMenuID();
  // A handle the bar doesn't know shows up as "[-1]" in the listing, so the comparison fails with
  // a readable line instead of crashing.
  return -1;
}

// Appends one line per item of menu, depth first, so a submenu's items follow its title line
// directly and sit two spaces deeper; depth 0 is the bar itself, depth 1 a menu's items, depth 2 a
// nested menu's items.
void List(const LMenuBar& bar, HMENU menu, int depth, std::string& out) {
  // GetMenuItemCount gives -1 on failure, in which case the loop doesn't run and the menu adds
  // nothing.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // Two spaces per level, e.g. depth 2 gives four spaces, matching the nested guide menus in
    // kBars.
    const std::string indent(2 * size_t(depth), ' ');
    // The submenu test comes first because a popup item has no command id of its own; GetSubMenu
    // returns null for plain items and separators, sending them to the later branches.
    if (HMENU sub = GetSubMenu(menu, i)) {
      // Writes "[menu id] title", e.g. "[0] &File" for the first menu; the '&' mnemonic markers
      // stay because GetMenuStringA returns the raw text.
      out += indent + "[" + std::to_string(IdOfMenu(bar, sub)) + "] " + MenuText(menu, i) + "\n";
      // Recursing right after the title line keeps children under their parent; a submenu whose
      // only item is a separator lists as its title plus one "-" line.
      List(bar, sub, depth + 1, out);
    } else if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) {
      // Separators carry no text, so they are written as a bare "-" at the current indent.
      out += indent + "-\n";
    } else {
      // Command items keep their shortcut after a tab in the item text; only the first tab splits
      // title from shortcut.
      std::string text = MenuText(menu, i);
      const size_t tab = text.find('\t');
      // Turns "&Print...<tab>Ctrl+P" into "&Print... [Ctrl+P]"; text without a tab, such as "Set
      // Home Location...", is written unchanged.
      if (tab != std::string::npos) text = text.substr(0, tab) + " [" + text.substr(tab + 1) + "]";
      // GetMenuItemID gives the command id, e.g. 109 for Print; placeholder items list as 101.
      out += indent + std::to_string(GetMenuItemID(menu, i)) + " " + text + "\n";
    }
  }
}

// Builds the whole listing of a bar, or an empty string when the bar holds no menu handle, which
// is what the missing-bar check in the first test expects.
std::string ListBar(const LMenuBar& bar) {
  std::string out;
  if (bar.GetMenuHandle()) List(bar, bar.GetMenuHandle(), 0, out);
  return out;
}

// Every test starts with the menu-id counter reset; tests that build several bars reset it again
// before each bar whose ids they compare.
class MenuBars : public EditionTest {
 protected:
  // Resetting here keeps ids from an earlier test out of this one's numbers.
  void SetUp() override { ResetMenuIdCounter(); }
};

// Builds each bar in kBars and compares its full listing, then checks that ids with no bar behind
// them produce nothing.
TEST_F(MenuBars, EveryBarLoadsItemByItemWithItsMenuIds) {
  for (const ExpectedBar& expected : kBars) {
    // Without this reset the bracketed ids of a bar would carry on from the bar before; the
    // listings expect each bar numbered afresh from [0] in the order its menus appear.
    ResetMenuIdCounter();
    LMenuBar bar(expected.id);
    // The whole listing is compared as one string; the streamed id tells which bar failed.
    EXPECT_EQ(ListBar(bar), expected.listing) << "bar " << expected.id;
  }
  // 133 and 134 are not in kBars; since every bar of kBars was just built, the nullptr check also
  // shows that building a missing bar doesn't leave an earlier bar's accelerator table in place.
  for (SInt16 missing : {133, 134}) {
    LMenuBar bar(missing);
    EXPECT_EQ(ListBar(bar), "");
    EXPECT_EQ(LMenuBar::GetAcceleratorTable(), nullptr);
  }
}

// Checks, for each bar, that its table holds exactly the listed keys with their commands, binds no
// key twice, and has an entry for every shortcut the bar's menu items show.
TEST_F(MenuBars, EveryTableHoldsItsKeysAndTheShortcutsItsMenusShowOnceEach) {
  for (const ExpectedBar& expected : kBars) {
    // The trace tags every failure in this iteration with the table's bar id.
    SCOPED_TRACE("table " + std::to_string(expected.id));
    // No counter reset here, since this test compares commands and keys but never menu ids.
    LMenuBar bar(expected.id);
    // The accelerator table is read through a static accessor, so it is read right after
    // constructing the bar whose table is wanted.
    HACCEL table = LMenuBar::GetAcceleratorTable();
    // ASSERT_NE ends the whole test on a missing table, not just this iteration, so the calls on
    // table below never see null.
    ASSERT_NE(table, nullptr);
    // With a null destination CopyAcceleratorTableA returns the number of entries, which sizes the
    // vector for the second call that fills it.
    std::vector<ACCEL> entries(size_t(CopyAcceleratorTableA(table, nullptr, 0)));
    CopyAcceleratorTableA(table, entries.data(), int(entries.size()));
    // Keyed by (flags, key code) so lookups match on the key combination; FNOINVERT is masked out
    // both here and on parsed keys because it changes only menu highlighting, not which keys
    // trigger the command.
    std::map<std::pair<BYTE, WORD>, WORD> loaded;
    // emplace reports false when the combination is already present, so a key bound to two
    // commands fails here instead of silently keeping one.
    for (const ACCEL& a : entries)
      EXPECT_TRUE(loaded.emplace(std::make_pair(BYTE(a.fVirt & ~FNOINVERT), a.key), a.cmd).second)
          << "a key on two commands: " << a.key;
    // The expected keys are split on whitespace, e.g. "Ctrl+Shift+P=127 Ctrl+B=4490" gives two
    // pairs.
    std::istringstream keys(expected.keys);
    std::string pair;
    size_t count = 0;
    while (keys >> pair) {
      // For "Ctrl+Shift+P=127" eq is 12, giving shortcut text "Ctrl+Shift+P" and command 127.
      const size_t eq = pair.find('=');
      ACCEL key{};
      // ParseShortcutText turns the text into flags and key code; a text it can't parse stops the
      // test with the pair shown.
      ASSERT_TRUE(ParseShortcutText(pair.substr(0, eq), key)) << pair;
      // The same FNOINVERT mask as on the table side, so the two sides compare equal.
      const auto found = loaded.find({BYTE(key.fVirt & ~FNOINVERT), key.key});
      ASSERT_NE(found, loaded.end()) << pair;
      // The command bound to the key must be the listed one, e.g. 127 for Ctrl+Shift+P.
      EXPECT_EQ(found->second, std::stoi(pair.substr(eq + 1))) << pair;
      // Counts the listed pairs for the size check after the loop.
      ++count;
    }
    // Each listed pair was found and no key is bound twice, so equal counts leave no table entry
    // outside the list, provided the list names each key once; bar 137 lists four pairs, so its
    // table must have exactly four entries.
    EXPECT_EQ(entries.size(), count);
    // Every shortcut a menu shows is a key of the table for that item's command.
    LMenu* menu = nullptr;
    // Second direction: a table may hold keys with no menu item (F3 and Alt+F4 appear in tables
    // without matching items), but no item may show a shortcut the table lacks.
    while (bar.NextMenu(menu))
      for (SInt16 i = 1; i <= menu->GetItemCount(); ++i) {
        // The text is read through LMenu rather than Win32, so the check covers what the menu
        // object itself holds.
        LStr255 text;
        menu->GetItemText(i, text);
        const std::string shortcut = ShortcutTextOfItem(text.ToStdString());
        // Items without a shortcut return an empty string and are skipped.
        if (shortcut.empty()) continue;
        ACCEL key{};
        // A shortcut shown on an item must parse the same way the key list does, or the test stops
        // here naming the text.
        ASSERT_TRUE(ParseShortcutText(shortcut, key)) << shortcut;
        const auto found = loaded.find({BYTE(key.fVirt & ~FNOINVERT), key.key});
        ASSERT_NE(found, loaded.end()) << shortcut;
        // The table must send that key to the item's own command, e.g. bar 137's "&Print...
        // [Ctrl+P]" item is command 109 and its table maps Ctrl+P to 109.
        EXPECT_EQ(found->second, menu->CommandAtIndex(i)) << shortcut;
      }
  }
}

// The menu-id table as each edition sets it, in the order of the entries below.
struct EditionMenus {
  // Passed to MakeProductForLetter to choose the edition.
  char letter;
  // One value per pointer in kEntries, in the same order; N where the edition has no menu for that
  // role.
  SInt16 ids[20];
};
// Marks an entry the edition leaves without a menu; the role check below skips such entries.
constexpr SInt16 N = kNoRoleMenu;
// Entries: favourites, view, view solar system, view stars, constellations, view deep space,
// view other, online, window, help, spare, options solar system, options stars, options deep
// space, options other, labels, presets, plug-in about, columns, theme.
const EditionMenus kEditions[] = {
    {'a', {25, 3, 4, 5, 6, 7, 8, N, 26, 27, N, 15, 16, 17, 18, 23, 19, 28, 2, N}},
    {'s', {N, 1, N, N, N, N, N, N, 2, 3, N, N, N, N, N, N, N, N, N, N}},
    {'m', {N, 1, N, N, N, N, N, N, 2, 3, N, N, N, N, N, N, N, N, N, N}},
    {'i', {24, 3, 4, 5, 6, 7, 8, N, 25, 26, N, 15, 16, 17, 18, 22, 19, 27, 2, N}},
    {'d', {24, 3, 4, 5, 6, 7, 8, N, 25, 26, N, 15, 16, 17, 18, 22, 19, 27, 2, 21}},
    {'g', {24, 3, 4, 5, 6, 7, 8, N, 25, 26, N, 15, 16, 17, 18, 22, 19, 27, 2, 21}},
    {'o', {24, 3, 4, 5, 6, 7, 8, N, 25, 26, N, 15, 16, 17, 18, 22, 19, 27, 2, 21}},
    {'p', {25, 3, 4, 5, 6, 7, 8, N, 26, 27, N, 15, 16, 17, 18, 23, 19, 28, 2, 22}},
    {'l', {25, 3, 4, 5, 6, 7, 8, 24, 26, 27, N, 15, 16, 17, 18, 23, 19, 28, 2, 22}},
    {'k', {N, 2, N, N, N, N, N, N, 4, 5, N, N, N, N, N, N, N, N, N, N}},
    {'y', {16, 2, 3, 4, 5, 6, 7, N, 17, 18, N, 9, 10, 11, 12, 14, 13, 19, N, N}},
    {'t', {N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N}},
};
// The globals each edition's bar sets, in the order of the ids in kEditions; this array and ids
// must keep the same length and order, since the test indexes both with the same i.
SInt16* const kEntries[] = {&gFavouritesMenuID,      &gViewMenuID,
                            &gViewSolarSystemMenuID, &gViewStarsMenuID,
                            &gConstellationsMenuID,  &gViewDeepSpaceMenuID,
                            &gViewOtherMenuID,       &gOnlineMenuID,
                            &gWindowMenuID,          &gHelpMenuID,
                            &gSpareMenuID,           &gOptionsSolarSystemMenuID,
                            &gOptionsStarsMenuID,    &gOptionsDeepSpaceMenuID,
                            &gOptionsOtherMenuID,    &gLabelsMenuID,
                            &gPresetsMenuID,         &gPluginAboutMenuID,
                            &gColumnsMenuID,         &gThemeMenuID};

// For every edition letter, builds its product's bar and checks both the numbers written into the
// globals and that each number names a menu with the title its role expects.
TEST_F(MenuBars, EachEditionSetsItsEntriesAndEveryEntryNamesTheMenuOfItsRole) {
  for (const EditionMenus& edition : kEditions) {
    SCOPED_TRACE(std::string("edition ") + edition.letter);
    // Zeroing first means a value left by the edition before can't pass for this one's.
    for (SInt16* entry : kEntries) *entry = 0;  // the bar sets every entry, blanks to none
    // With the counter reset, the ids the bar assigns follow the same numbering as the listings in
    // kBars.
    ResetMenuIdCounter();
    std::unique_ptr<TProduct> product(MakeProductForLetter(edition.letter, 0));
    // The product hands back a new bar; the unique_ptr owns and deletes it.
    std::unique_ptr<LMenuBar> bar(product->MakeMenuBar());
    // Stops the test if no bar was made, before the checks below dereference it.
    ASSERT_TRUE(bar);
    // The streamed index names the entry, in kEntries order, that differs.
    for (size_t i = 0; i < std::size(kEntries); ++i) EXPECT_EQ(*kEntries[i], edition.ids[i]) << i;
    // Each set entry names a menu of the bar whose title fits its role.
    const std::pair<SInt16, const char*> roles[] = {{gFavouritesMenuID, "&Favourites"},
                                                    {gViewMenuID, "&View"},
                                                    {gViewSolarSystemMenuID, "Solar System"},
                                                    {gViewStarsMenuID, "Stars"},
                                                    {gConstellationsMenuID, "&Constellations"},
                                                    {gViewDeepSpaceMenuID, "Deep Space"},
                                                    {gViewOtherMenuID, "Other"},
                                                    {gOnlineMenuID, "Nimbrel"},
                                                    {gWindowMenuID, "&Window"},
                                                    {gHelpMenuID, "&Help"},
                                                    {gOptionsSolarSystemMenuID, "Solar System"},
                                                    {gOptionsStarsMenuID, "Stars"},
                                                    {gOptionsDeepSpaceMenuID, "Deep Space"},
                                                    {gOptionsOtherMenuID, "Other Options"},
                                                    {gLabelsMenuID, "&Labels"},
                                                    {gPresetsMenuID, "Presets"},
                                                    {gPluginAboutMenuID, "About Plug-in"},
                                                    {gColumnsMenuID, "Columns"},
                                                    {gThemeMenuID, "Theme"}};
    // The roles cover every entry except gSpareMenuID, so the spare entry is checked only by the
    // id comparison above; view and options menus share titles like "Solar System", and only that
    // comparison tells them apart.
    for (const auto& [id, title] : roles) {
      // Entries set to N have no menu to look up.
      if (id == N) continue;
      // Yields null when the bar holds no menu with that id.
      LMenu* menu = bar->FindMenuWithId(id);
      // 'g' and 'o' name a plug-in About menu that bar 136 lacks; 'i' has no bar at all.
      if (!menu) {
        // Only these absences are allowed: the plug-in About menu for 'g' and 'o', and any role
        // for 'i'; any other missing menu fails with the role's title.
        EXPECT_TRUE(
            (id == gPluginAboutMenuID && (edition.letter == 'g' || edition.letter == 'o')) ||
            edition.letter == 'i')
            << title;
        continue;
      }
      // Zeroed so an unreadable title compares as an empty string.
      char text[300] = {};
      // A menu's title is the text of the item that opens it in its parent, so it is read from the
      // parent at the menu's position; the raw text keeps '&', which is why the role titles
      // include it.
      GetMenuStringA(menu->GetParentMenu(), UINT(menu->GetPositionInParent()), text, sizeof text,
                     MF_BYPOSITION);
      // The streamed id tells which menu carried the wrong title.
      EXPECT_STREQ(text, title) << id;
    }
    // No Window menu of any bar starts with an About item.
    if (LMenu* window = bar->FindMenuWithId(gWindowMenuID)) {
      // LMenu indices start at 1, so this reads the Window menu's first item.
      LStr255 first;
      window->GetItemText(1, first);
      // Every Window menu in kBars begins with the placeholder item, so an About entry or any
      // other text in first place fails here.
      EXPECT_EQ(first.ToStdString(), "<placeholder>");
    }
  }
}

}  // namespace
