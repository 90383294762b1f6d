// The main() of a benchmark that needs the window: an offscreen application
// in the data folder, with the species parameters loaded.
#pragma once

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "engine/species_params.h"

// Expands to a main() with the same steps as RunOffscreenBenchmarks. The platform variable is set
// before QApplication is built, because the platform plugin is chosen at construction. The working
// directory becomes ZELVO_DATA_DIR, which must be a string literal where the macro is expanded, so
// the parameter file is found by its plain name. A failed load prints the message and returns 1
// before any benchmark runs; benchmark::Initialize takes its own flags out of argc and argv.
#define ZELVO_WINDOW_BENCHMARK_MAIN()                                                              \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QApplication app(argc, argv);                                                              \
        QDir::setCurrent(QStringLiteral(ZELVO_DATA_DIR));                                          \
        bool ok = false;                                                                           \
        std::string message;                                                                       \
        zelvo::LoadSpeciesParameters(ok, message, true);                                           \
        if (!ok) {                                                                                 \
            std::fprintf(stderr, "%s\n", message.c_str());                                         \
            return 1;                                                                              \
        }                                                                                          \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
