// Set-up shared by the fuzz targets: wxBase initialised once, HOME and the
// XDG folders in a private temporary folder so nothing real is touched.
#pragma once

namespace fuzzsupport {
void initialise();
}
