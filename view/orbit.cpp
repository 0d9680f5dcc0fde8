/*
 * Draws ready-made segments as lines one pixel wide at any scale, leaving the painter's state as
 * it was.
 */
#include "orbit.h"

#include <QPainter>

void DrawOrbit(QPainter& painter, const std::vector<OrbitSegment>& segments) {
    painter.save();
    const QPen white(Qt::white, 0), red(QColor(255, 0, 0), 0);
    for (const OrbitSegment& s : segments) {
        painter.setPen(s.outside ? red : white);
        painter.drawLine(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2));
    }
    painter.restore();
}
