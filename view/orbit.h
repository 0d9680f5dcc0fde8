#pragma once

#include <vector>

#include "orbit_segments.h"

class QPainter;

// Draws an orbit's segments over the image: white while it stays inside, red from the
// segment that ends at the first point outside.
void DrawOrbit(QPainter& painter, const std::vector<OrbitSegment>& segments);
