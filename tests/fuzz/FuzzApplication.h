// For fuzz targets whose code needs widgets: one application for the whole run, on the
// offscreen platform, made in LLVMFuzzerInitialize (which the corpus replay calls too).
#pragma once

#include <QApplication>

#define QM_FUZZ_OFFSCREEN_APPLICATION()                           \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { \
    qputenv("QT_QPA_PLATFORM", "offscreen");                     \
    static QApplication application(*argc, *argv);              \
    return 0;                                                    \
  }
