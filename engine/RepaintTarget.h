// Where a page's requests to be painted again go: the window that shows it
// (the canvas), or a test that counts them. A page shown through a session
// asks once per verb (engine/PageSession.h).
#pragma once

class wxRegion;

class RepaintTarget {
public:
    virtual ~RepaintTarget() = default;
    // All of the page must be painted again.
    virtual void repaintAll() = 0;
    // Only this area (never empty) must be painted again.
    virtual void repaintArea(const wxRegion& area) = 0;
};
