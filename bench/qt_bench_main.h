// The main of a benchmark that draws windows: offscreen, with the shipped
// parameter file loaded.
#pragma once

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "engine/species_params.h"

inline int RunOffscreenBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(QStringLiteral(ZELVO_DATA_DIR));
    bool ok = false;
    std::string message;
    zelvo::LoadSpeciesParameters(ok, message, true);
    if (!ok) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
