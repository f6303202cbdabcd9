#pragma once
// The Hello example project (examples/hello): the model it is written from.

#include <QString>

namespace ovexample {

// Makes the open project the Hello example, as saved to projectFile (a Windows path) with its
// files in the folder "files" beside it. Sizes come from the files; their source paths are
// stored relative to the project file, so the example reads the same from any folder.
void fillHelloProject(const QString& projectFile);

} // namespace ovexample
