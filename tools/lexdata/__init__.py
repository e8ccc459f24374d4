"""Shared readers of the data builds: CC-CEDICT and the Chinese word frequencies."""
