def shared_art(out, climb):
    pass
