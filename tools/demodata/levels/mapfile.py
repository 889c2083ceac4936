"""Writes level files: background layers, level objects and wall segments as XML."""
import os
from xml.sax.saxutils import quoteattr


def number(value):
    """Whole numbers without a fraction, others with at most three decimals."""
    if float(value).is_integer():
        return str(int(value))
    return ("%.3f" % value).rstrip("0").rstrip(".")


def level_xml(name, layers, objects, segments):
    """layers: [(filePath, hSpeed, vSpeed)]; objects: LevelObject list;
    segments: [(direction, (x1, y1), (x2, y2))]."""
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<Level name=%s>" % quoteattr(name), "  <Background>"]
    for path, hs, vs in layers:
        out.append('    <BackgroundLayer filePath=%s horizontalScrollSpeed="%d" verticalScrollSpeed="%d"/>'
                   % (quoteattr(path), hs, vs))
    out.append("  </Background>")
    out.append("  <Objects>")
    for obj in objects:
        out.append("    <Object objectTypeName=%s>" % quoteattr(obj.type_name))
        out.append('      <ReferencePointLocation x="%s" y="%s"/>' % (number(obj.x), number(obj.y)))
        out.append("      <Properties>")
        out.append('        <Property name="definition" value=%s/>' % quoteattr(obj.definition))
        for key, value in obj.props:
            out.append("        <Property name=%s value=%s/>" % (quoteattr(key), quoteattr(value)))
        out.append("      </Properties>")
        out.append("    </Object>")
    out.append("  </Objects>")
    out.append("  <Vectors>")
    for direction, (x1, y1), (x2, y2) in segments:
        out.append('    <Vector type="Normal" direction=%s>' % quoteattr(direction))
        out.append('      <StartLocation x="%s" y="%s"/>' % (number(x1), number(y1)))
        out.append('      <EndLocation x="%s" y="%s"/>' % (number(x2), number(y2)))
        out.append("    </Vector>")
    out.append("  </Vectors>")
    out.append("</Level>")
    return "\n".join(out) + "\n"


def write_level(path, name, layers, objects, segments):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(level_xml(name, layers, objects, segments))
