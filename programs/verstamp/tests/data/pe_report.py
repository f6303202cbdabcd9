#!/usr/bin/python3
"""Prints what a program file's version resource and other resources hold, one fact a line."""
import sys

import pefile

pe = pefile.PE(sys.argv[1])
print("checksum", "ok" if pe.verify_checksum() and pe.OPTIONAL_HEADER.CheckSum else "bad")
print("sections", " ".join(s.Name.rstrip(b"\0").decode() for s in pe.sections))
for info in getattr(pe, "VS_FIXEDFILEINFO", []):
    print("fixed", "%08X.%08X" % (info.FileVersionMS, info.FileVersionLS),
          "%08X.%08X" % (info.ProductVersionMS, info.ProductVersionLS))
for entry in getattr(pe, "FileInfo", [[]])[0]:
    for table in getattr(entry, "StringTable", []):
        for key, value in sorted(table.entries.items()):
            print("string", table.LangID.decode(), key.decode(), "=", value.decode())
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id == pefile.RESOURCE_TYPE["RT_VERSION"]:
        continue
    for name in kind.directory.entries:
        for lang in name.directory.entries:
            data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
            print("resource", kind.id, name.id, lang.id, data.hex())
