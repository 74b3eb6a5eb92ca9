def bump(x):
    return x + 1


def main():
    total = 0
    for i in range(1, 1000001):
        total = bump(total)
    print(total)


main()
