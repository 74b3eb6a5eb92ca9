"""Binary PNM files (P4, P5, P6) as the test scripts read them."""


def read(path):
    """The magic number, the width, the height and the pixel bytes."""
    data = open(path, 'rb').read()
    count = 3 if data[:2] == b'P4' else 4
    fields, at = [], 0
    while len(fields) < count:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    return fields[0], int(fields[1]), int(fields[2]), data[at + 1:]
