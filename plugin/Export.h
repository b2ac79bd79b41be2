#pragma once

// Marks a C function of the module's export table. The module is built with hidden visibility and a version
// script (plugin/exports.map), so a function is exported only when it carries this mark and its name is listed
// in the script.
#define KOVRA_EXPORT extern "C" __attribute__((visibility("default")))
