#pragma once

// Marks what a shared library exports; everything else is hidden.
#define QEL_EXPORT __attribute__((visibility("default")))
