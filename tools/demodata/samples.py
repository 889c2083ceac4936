"""A small package for the runtime's own tests: symbols with labels, a stop,
named and nested instances, a picture, text fields, a plain button and an
object animated by frame labels.
Written to data/test/Sample.art.
"""
from demodata.art import Bitmap, Button, Circle, Look, Package, Rect, Text, Use

URL = "data/test/Sample.art"

# Colours the tests look for in screenshots.
MAIN_FILL = 0x204060
VEHICLE_FILL = 0xC08020
PICTURE_A = (255, 0, 0, 255)
PICTURE_B = (0, 0, 255, 255)


def build():
    pkg = Package(URL, main="Sample_Main")

    # A 16 x 16 picture of four quarters: red and blue, checkered.
    pic = pkg.picture("Sample/checker.png", 16, 16,
                      lambda x, y: PICTURE_A if (x < 8) == (y < 8) else PICTURE_B)

    wheel = pkg.symbol("Sample_Wheel", frames=4)
    for f in range(1, 5):
        wheel.add(Circle(10 + 5 * (f - 1), 10, 8, fill=0x333333), frames=f)

    vehicle = pkg.symbol("Vehicle_Res", frames=10, labels={1: "Idle", 4: "Run", 8: "Jump"})
    vehicle.stop(6)
    vehicle.placeholder(120, 80, fill=VEHICLE_FILL)
    vehicle.add(Use(wheel, name="wheel", x=20, y=50), frames=(4, 7))
    vehicle.add(Text("type here", name="entry", x=4, y=56, w=112, h=20, input=True, max_chars=8,
                     color=0x000000), frames=(8, 10))

    # An object animated by labels: the first child on each labelled frame plays the action.
    pkg.action_clip("Sample_Actor", [("Idle", 1), ("Fly", 6), ("Death", 4)], 60, 60, fill=0x884488)

    up = pkg.symbol("Sample_ButtonUp")
    up.placeholder(80, 30, fill=0x2E8B57)

    main = pkg.symbol("Sample_Main")
    main.placeholder(400, 300, fill=MAIN_FILL, size=16)
    main.add(Use(vehicle, name="vehicle", x=20, y=60))
    main.add(Bitmap(pic, name="picture", x=300, y=200))
    main.add(Text("Sample", name="title", x=160, y=20, w=200, h=24, size=18, color=0xFFFFFF,
                  align="center", font="ArialBold"))
    main.add(Button(up=Look(up), over=Look(elements=[Rect(0, 0, 80, 30, fill=0x3CB371)]),
                    hit=Look(elements=[Rect(0, 0, 80, 30, fill=0x000000)]),
                    name="okBtn", x=300, y=40))
    return pkg


def write(out_dir):
    build().write(out_dir)
