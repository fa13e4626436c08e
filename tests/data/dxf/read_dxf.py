# Reads a DXF file written by Kelmora with ezdxf, an independent reader, and prints what it
# found, one item a line (UTF-8):
#   LAYER <name> <colour> <line type>
#   ENTITY <type> <layer> <line type or "-">
#   TEXT <layer> <text>
#   AUDIT <number of errors>
# Exit status 2 when the file cannot be read.
import sys

import ezdxf

sys.stdout.reconfigure(encoding="utf-8")
try:
    # The writer puts no code page into the header; its texts are CP932.
    doc = ezdxf.readfile(sys.argv[1], encoding="cp932")
except (IOError, ezdxf.DXFError) as error:
    print("ERROR", error)
    sys.exit(2)

for layer in doc.layers:
    print("LAYER", layer.dxf.name, layer.dxf.color, layer.dxf.linetype)
for entity in doc.modelspace():
    kind = entity.dxftype()
    linetype = entity.dxf.linetype if entity.dxf.hasattr("linetype") else "-"
    print("ENTITY", kind, entity.dxf.layer, linetype)
    if kind == "TEXT":
        print("TEXT", entity.dxf.layer, entity.dxf.text)
print("AUDIT", len(doc.audit().errors))
