// Zelvo window tests: reading charts back.
#pragma once

#include "graphs/chart.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QList>
#include <QPointF>

// Chart k (1..7) below a window or page.
inline TChart* Chart(const QObject& w, int k) {
    const QString name = QStringLiteral("Chart%1").arg(k);
    TChart* c = w.findChild<TChart*>(name);
    if (!c) qFatal("no chart named %s", qPrintable(name));
    return c;
}

// The points the chart's series holds, in its order.
inline QList<QPointF> Data(const TChart* c) {
    QList<QPointF> points;
    for (auto it = c->Series()->data()->constBegin(); it != c->Series()->data()->constEnd(); ++it)
        points << QPointF(it->key, it->value);
    return points;
}

// A right click's context-menu request in the chart's middle.
inline void OpenMenuOf(TChart* c) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, c->rect().center(),
                        c->mapToGlobal(c->rect().center()));
    QApplication::sendEvent(c, &e);
}
