// keeps the layer library non-empty until its first unit lands
